#!/usr/bin/env bash
# Runs korvat-input on one example in a fresh suite folder, as a later stage
# of the suite finds it, then reads the hand-over (COMKOR.DAT and the three
# record files) with the Fortran reader and compares what it read with the
# values the example must give.
#
# usage: handover_test.sh <korvat-input> <read_unf> <example.dat> <expected.txt>
set -euo pipefail
program=$1 reader=$2 example=$3 expected=$4
name=$(basename "$example" .dat)

suite=$(mktemp -d)
trap 'rm -rf "$suite"' EXIT
mkdir -p "$suite/bin" "$suite/Dat"
# A copy, not a link: the program finds its suite folder from its own path.
cp "$program" "$suite/bin/korvat-input"
cp "$example" "$suite/Dat/$name.dat"

# The files of an earlier, longer run are in the working folder: the run must
# replace them, so that the later stages find exactly this run's records.
work="$suite/work/$name"
mkdir -p "$work"
for f in x0.UNF nei.UNF teta.UNF; do
  # six records of 4096 bytes each
  for _ in 1 2 3 4 5 6; do printf '\0\020\0\0%04096d\0\020\0\0' 0; done >"$work/$f"
done
printf ' 1\n 2\n 3\n' >"$work/kor32.pst"
seq 1 100 >"$work/COMKOR.DAT"

status=0
"$suite/bin/korvat-input" "$suite/Dat/$name.dat" "$suite/Dat/$name.rez" complete english \
  </dev/null >"$suite/console.txt" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  echo "korvat-input ended with status $status:"
  cat "$suite/console.txt"
  exit 1
fi

# The status log holds this run's line alone: the error total and INPUT.
errors=$(sed -n 's/^COUNTS .* \([0-9-]*\)$/\1/p' "$expected")
printf -v status_line ' %12d        INPUT' "$errors"
if [ "$(cat "$work/kor32.pst")" != "$status_line" ]; then
  echo "kor32.pst holds:"
  cat "$work/kor32.pst"
  exit 1
fi

if ! "$reader" "$work" >"$suite/read.txt"; then
  echo "the Fortran reader failed:"
  tail -5 "$suite/read.txt"
  exit 1
fi
sed "s#$suite#<dir>#g" "$suite/read.txt" | diff -u "$expected" -
