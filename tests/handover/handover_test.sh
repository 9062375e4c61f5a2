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

status=0
"$suite/bin/korvat-input" "$suite/Dat/$name.dat" "$suite/Dat/$name.rez" complete english \
  </dev/null >"$suite/console.txt" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  echo "korvat-input ended with status $status:"
  cat "$suite/console.txt"
  exit 1
fi

if ! "$reader" "$suite/work/$name" >"$suite/read.txt"; then
  echo "the Fortran reader failed:"
  tail -5 "$suite/read.txt"
  exit 1
fi
sed "s#$suite#<dir>#g" "$suite/read.txt" | diff -u "$expected" -
