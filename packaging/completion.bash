# bash completion for korvat-input: the options and their values, then by
# position the structure file (.dat), the listing (.rez), the list type and
# the language.

# The options as --help lists them, one entry each (the packaging test holds
# the two together): a name alone, or a name and "=" with the values it
# takes; values after "=," are a comma-separated list of any of them.
_korvat_input_options=(
  "--help" "-h" "--version"
  "--diagnostics=text json"
  "--all-errors"
  "--no-model-check"
  "--no-model-check=,twice unjoined unsupported mechanism near on-bar long-bar far-node loose-node loose-supports material"
  "--vtk"
  "--fail-on=error warning"
  "--summary"
  "--"
)

_korvat_input() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=
  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
  local i names=0 position=0
  # The position of the word among the names (options are not counted; every
  # word after "--" is a name). Where bash splits a word at "=" (it is in
  # COMP_WORDBREAKS), the "=" and the value after it belong to the option.
  for ((i = 1; i < COMP_CWORD; i++)); do
    if ((!names)) && [[ ${COMP_WORDS[i]} == = ]]; then
      ((i + 1 < COMP_CWORD)) && ((i++))
    elif ((names)) || [[ ${COMP_WORDS[i]} != -* || ${COMP_WORDS[i]} == - ]]; then
      ((position++))
    elif [[ ${COMP_WORDS[i]} == -- ]]; then
      names=1
    fi
  done

  # The value of an option: "--name=" TAB is the words "--name" "=" when
  # bash splits at "=", the words "--name" "=" "va" for "--name=va", and
  # the one word "--name=va" when it does not split. What bash replaces is
  # its own word, so the values offered begin where that word begins.
  local name= value= head=
  if ((!names)); then
    if [[ $cur == = && $prev == -* ]]; then
      name=$prev
    elif [[ $prev == = ]] && ((COMP_CWORD > 1)) && [[ ${COMP_WORDS[COMP_CWORD - 2]} == -* ]]; then
      name=${COMP_WORDS[COMP_CWORD - 2]} value=$cur
    elif [[ $cur == -*=* ]]; then
      name=${cur%%=*} value=${cur#*=} head=$name=
    fi
  fi
  if [[ -n $name ]]; then
    local entry values= list=0
    for entry in "${_korvat_input_options[@]}"; do
      [[ $entry == "$name="* ]] || continue
      values=${entry#"$name="}
      [[ $values == ,* ]] && list=1 values=${values#,}
    done
    # A list: the values given so far stay, and the next is offered after
    # the last comma, among those not given yet.
    local given=,
    if ((list)) && [[ $value == *,* ]]; then
      given=,${value%,*},
      head+=${value%,*},
      value=${value##*,}
    fi
    local v words=()
    for v in $values; do [[ $v == "$value"* && $given != *",$v,"* ]] && words+=("$head$v"); done
    COMPREPLY=("${words[@]}")
    return 0
  fi

  if ((!names)) && [[ $cur == -* ]]; then
    local entry words=()
    for entry in "${_korvat_input_options[@]}"; do
      [[ $entry == *=* ]] && entry=${entry%%=*}=
      words+=("$entry")
    done
    COMPREPLY=($(compgen -W "${words[*]}" -- "$cur"))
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
