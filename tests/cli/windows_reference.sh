#!/usr/bin/env bash
# The Windows build's quelvar-calc.exe, run as a program under Wine, gives the bytes the Linux build
# recorded in tests/cli/reference/ over the reference corpus and the examples: its standard output and
# errors go to files, so a stream left in text mode (LF written as CR LF) or a code page shows here.
# The corpus is the one the Windows build's own test writes (QUELVAR_REFERENCE_CORPUS), and each
# mode is the one calculator_reference_test.cpp runs under the same name; a recorded name no run here
# checks fails too.
# Usage: windows_reference.sh CALC.EXE CLI_TESTS.EXE REFERENCE_FOLDER EXAMPLES_FOLDER EMULATOR...
set -euo pipefail
export LC_ALL=C
calc=$1 tests=$2 reference=$3 examples=$4
shift 4
emulator=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus" "$work/examples" "$work/runs"
cp "$examples"/*.txt "$work/examples/"
QUELVAR_REFERENCE_CORPUS="$work/corpus" "${emulator[@]}" "$tests" \
  --gtest_filter=CalculatorReference.GivesTheRecordedBytesInEveryMode >"$work/corpus.log" 2>&1 ||
  { cat "$work/corpus.log"; exit 1; }

failed=0
checked=()
# Compares the run NAME (its .out, .err and .status in runs/) with the recorded one.
check() {
  local name=$1 ending
  checked+=("$name")
  for ending in out err status; do
    if ! cmp -s "$reference/$name.$ending" "$work/runs/$name.$ending"; then
      echo "$name.$ending differs from the Linux build's ($reference/$name.$ending):"
      diff -u --text "$reference/$name.$ending" "$work/runs/$name.$ending" | head -30 || true
      failed=1
    fi
  done
}

# One run of the program over every file of a folder: run NAME FOLDER OPTION...
run() {
  local name=$1 folder=$2 status=0
  shift 2
  (cd "$work/$folder" && "${emulator[@]}" "$calc" "$@" *.txt >"$work/runs/$name.out" 2>"$work/runs/$name.err") ||
    status=$?
  echo "$status" >"$work/runs/$name.status"
  check "$name"
}

# One run per file, four at a time, their outputs joined in the files' order and every status in one
# number as the test makes it (status * 3 + the next, modulo 2^32, as a signed 32-bit number).
sheets() {
  local name=$1 folder=$2 file all=0
  shift 2
  local files=("$work/$folder"/*.txt)
  for file in "${files[@]}"; do
    (
      cd "$work/$folder"
      status=0
      "${emulator[@]}" "$calc" "$@" --sheet "${file##*/}" >"$file.out" 2>"$file.err" || status=$?
      echo "$status" >"$file.status"
    ) &
    while (($(jobs -rp | wc -l) >= 4)); do wait -n || true; done
  done
  wait
  : >"$work/runs/$name.out"
  : >"$work/runs/$name.err"
  for file in "${files[@]}"; do
    cat "$file.out" >>"$work/runs/$name.out"
    cat "$file.err" >>"$work/runs/$name.err"
    all=$(((all * 3 + $(cat "$file.status")) % 4294967296))
  done
  ((all >= 2147483648)) && all=$((all - 4294967296))
  echo "$all" >"$work/runs/$name.status"
  rm -f "$work/$folder"/*.txt.*
  check "$name"
}

run results-km corpus
run results-m corpus --unit m
run nodes corpus --nodes
run summary-km corpus --summary
run summary-m corpus --summary --unit m
sheets sheets-km corpus --unit km
sheets sheets-m corpus --unit m
run examples-results examples
run examples-results-m examples --unit m
run examples-nodes examples --nodes
run examples-summary examples --summary
sheets examples-sheets examples

for recorded in "$reference"/*.status; do
  name=${recorded##*/}
  name=${name%.status}
  [[ " ${checked[*]} " == *" $name "* ]] || { echo "$name is recorded but not run here"; failed=1; }
done
((failed == 0)) && echo "quelvar-calc.exe gives the Linux build's bytes in all ${#checked[@]} recorded runs"
exit "$failed"
