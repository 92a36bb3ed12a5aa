#!/usr/bin/env bash
# quelvar-calc --jobs on many small files, where handing the files to the threads and their outcomes
# back costs most: 100,000 files of three nodes, with --jobs 1, 4, the default and 64, run in turn
# (one of each per round), their wall times as medians and the ratio of each median to --jobs 1's.
# The outputs of all four must be the same bytes.
# Usage: bench/jobs_scaling.sh [CALC, default build/release/bin/quelvar-calc] [runs, default 11]
#                              [files, default 100000]
set -euo pipefail
calc=$(realpath "${1:-build/release/bin/quelvar-calc}")
runs=${2:-11}
count=${3:-100000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shellcheck source=bench/profiles.sh
source "$(dirname "$0")/profiles.sh"  # median
# Wall time of one run in microseconds, timed by the shell itself, its output thrown away.
micros() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null 2>&1 || true
  local end=$EPOCHREALTIME
  echo $((${end/./} - ${start/./}))
}

# Short names (00000 ...), so that 100,000 of them fit the kernel's limit on a command line.
awk -v dir="$work" -v count="$count" 'BEGIN {
  for (f = 0; f < count; f++) {
    name = sprintf("%s/%05d", dir, f)
    printf "0.00  %.3f\r\n1.%02d  %.3f\r\n3.20  %.3f\r\n", 100 + f % 50, f % 100, 101.75, 103.875 > name
    close(name)
  }
}'
cd "$work"
files=(?????)
declare -A label=([1]="--jobs 1" [4]="--jobs 4" [default]="default ($(nproc) cores)" [64]="--jobs 64")
settings=(1 4 default 64)
run() { if [[ $1 == default ]]; then "$calc" "${files[@]}"; else "$calc" --jobs "$1" "${files[@]}"; fi; }

run 1 >"$work/one.out"
for s in "${settings[@]}"; do
  cmp -s "$work/one.out" <(run "$s") || { echo "quelvar-calc ${label[$s]} does not give the bytes of --jobs 1" >&2; exit 1; }
done

declare -A times
for ((r = 0; r < runs; r++)); do
  for s in "${settings[@]}"; do times[$s]+="$(micros run "$s") "; done
done
echo "machine: $(nproc) cores ($(nproc --all) in all); $count files of 3 nodes; runs per figure: $runs"
printf '%-22s %12s %14s\n' "" "median (ms)" "/ --jobs 1"
one=$(tr ' ' '\n' <<<"${times[1]}" | grep . | median)
for s in "${settings[@]}"; do
  m=$(tr ' ' '\n' <<<"${times[$s]}" | grep . | median)
  awk -v l="${label[$s]}" -v m="$m" -v o="$one" 'BEGIN { printf "%-22s %12.1f %14.2f\n", l, m / 1000, m / o }'
done
