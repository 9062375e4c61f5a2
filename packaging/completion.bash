# bash completion for korvat-input: the options, then by position the
# structure file (.dat), the listing (.rez), the list type and the language.
_korvat_input() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local options="--help -h --version --diagnostics=json --diagnostics=text --all-errors --no-model-check --no-model-check= --vtk --"
  local kinds="twice unjoined unsupported mechanism near on-bar long-bar far-node loose-node loose-supports"
  local i names=0 position=0
  # The position of the word among the names (options are not counted; every
  # word after "--" is a name).
  for ((i = 1; i < COMP_CWORD; i++)); do
    if ((names)) || [[ ${COMP_WORDS[i]} != -* || ${COMP_WORDS[i]} == - ]]; then
      ((position++))
    elif [[ ${COMP_WORDS[i]} == -- ]]; then
      names=1
    fi
  done
  if ((!names)) && [[ $cur == --no-model-check=* ]]; then
    local given=${cur#--no-model-check=} head=
    [[ $given == *,* ]] && head=${given%,*},
    local k words=()
    for k in $kinds; do words+=("--no-model-check=$head$k"); done
    COMPREPLY=($(compgen -W "${words[*]}" -- "$cur"))
    return 0
  fi
  if ((!names)) && [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
    if [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *= ]]; then compopt -o nospace 2>/dev/null; fi
    return 0
  fi
  case $position in
    0) _filedir dat 2>/dev/null || COMPREPLY=($(compgen -f -X '!*.[dD][aA][tT]' -- "$cur") $(compgen -d -- "$cur")) ;;
    1) _filedir rez 2>/dev/null || COMPREPLY=($(compgen -f -- "$cur")) ;;
    2) COMPREPLY=($(compgen -W "complete short" -- "$cur")) ;;
    3) COMPREPLY=($(compgen -W "English Romanian" -- "$cur")) ;;
  esac
  return 0
}
complete -F _korvat_input korvat-input
