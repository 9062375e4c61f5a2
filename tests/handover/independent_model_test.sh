#!/usr/bin/env bash
# The end-to-end expected files must agree with the independent model of the
# runs on the examples: a change to either side shows here. The model runs
# the examples as they are; the cases with stray carriage returns, which
# keep their own structure files, are the program's own record and are not
# modelled.
# usage: independent_model_test.sh <model_of_run.py> <e2e case folder>
set -euo pipefail
model=$1
cases=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
python3 "$model" "$out" >/dev/null
status=0
for made in "$out"/*/; do
  case=$(basename "$made")
  dir=$cases/$case
  for f in listing.rez console.txt COMKOR.DAT kor32.pst; do
    if ! cmp -s "$out/$case/$f" "$dir/$f"; then
      echo "$case/$f differs from the independent model:"
      diff "$out/$case/$f" "$dir/$f" | head -20 || true
      status=1
    fi
  done
done
exit $status
