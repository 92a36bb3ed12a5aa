#!/usr/bin/env bash
# What one plain run of quelvar-calc costs, start-up included (the loader maps and relocates every
# library the program links): two builds of the calculator on one node file, run alternately, their
# wall times and peak resident sets (GNU time's %M) as medians, and the ratio of the medians.
# Usage: bench/calc_start.sh BASELINE-CALC [CALC] [FILE] [RUNS]
set -euo pipefail
baseline=${1:?usage: bench/calc_start.sh BASELINE-CALC [CALC] [FILE] [RUNS]}
calc=${2:-build/release/bin/quelvar-calc}
file=${3:-examples/gauge-reach-km.txt}
runs=${4:-200}

# Microseconds of one run, timed by the shell itself (no process of its own around the run).
microseconds() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null
  local end=$EPOCHREALTIME
  echo $(((${end/./} - ${start/./})))
}
kib() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1; }
# shellcheck source=bench/profiles.sh
source "$(dirname "$0")/profiles.sh"  # median

[[ $("$baseline" "$file") == "$("$calc" "$file")" ]] || { echo "the two calculators disagree on $file" >&2; exit 1; }
base_us=() calc_us=() base_kib=() calc_kib=()
for ((r = 0; r < runs; r++)); do
  base_us+=("$(microseconds "$baseline" "$file")")
  calc_us+=("$(microseconds "$calc" "$file")")
  base_kib+=("$(kib "$baseline" "$file")")
  calc_kib+=("$(kib "$calc" "$file")")
done
for side in base calc; do
  declare -n us=${side}_us rss=${side}_kib
  printf -v "${side}_time" '%s' "$(printf '%s\n' "${us[@]}" | median)"
  printf -v "${side}_rss" '%s' "$(printf '%s\n' "${rss[@]}" | median)"
done
echo "$runs runs each, alternating, on $file"
echo "baseline $baseline: median ${base_time} us, peak RSS median ${base_rss} KiB"
echo "calc     $calc: median ${calc_time} us, peak RSS median ${calc_rss} KiB"
awk -v c="$calc_time" -v b="$base_time" -v cr="$calc_rss" -v br="$base_rss" \
  'BEGIN { printf "ratio calc / baseline: time %.3f, peak RSS %.3f\n", c / b, cr / br }'
