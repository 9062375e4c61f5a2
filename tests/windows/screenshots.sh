#!/usr/bin/env bash
# Screenshots of the real open-file dialog and message box of the Windows
# build, under Wine on a virtual X server, into docs/windows/. The program is
# started by wineconsole, whose console makes standard input a console: a
# person is there, so the system's dialog and box are shown.
#
# usage: tests/windows/screenshots.sh <korvat-input.exe> <docs/windows>
# (run by hand; WINEPREFIX names the prefix, build-windows/wineprefix by default)
set -euo pipefail
exe=$(realpath "$1") out=$(realpath -m "$2")
here=$(cd "$(dirname "$0")/../.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$here/build-windows/wineprefix} WINEDEBUG=-all
mkdir -p "$out"

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1000x600x24" "$0" "$@"
fi

suite=$(mktemp -d /tmp/korvat-shots-XXXXXX)
trap 'rm -rf "$suite"' EXIT
mkdir -p "$suite/bin" "$suite/Dat"
cp "$exe" "$suite/bin/korvat-input.exe"
cp "$here"/examples/*.dat "$suite/Dat/"

# Waits for the window to be drawn, takes the screen, then ends the program
# (its own process only).
shoot() {
  local name=$1
  shift
  wine explorer /desktop="$name",1000x600 wineconsole "$@" &
  local pid=$!
  sleep 12
  xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$out/$name.png"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# No arguments: the open-file dialog in the suite's Dat folder.
shoot open_file_dialog "$suite/bin/korvat-input.exe"
# A run with errors ends with the message box.
shoot message_box "$suite/bin/korvat-input.exe" "Z:${suite//\//\\}\\Dat\\errors.dat"
echo "screenshots in $out"
