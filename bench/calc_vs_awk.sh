#!/usr/bin/env bash
# quelvar-calc over 1,000 node files of 1,001 nodes each, against an awk program that forms the same
# weighted sum and slope for the same files. Both run alternately, several times; medians are printed.
# Usage: bench/calc_vs_awk.sh [path/to/quelvar-calc] [runs]
set -euo pipefail
calc=${1:-build/release/bin/quelvar-calc}
runs=${2:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shellcheck source=bench/profiles.sh
source "$(dirname "$0")/profiles.sh"
make_profiles "$work" 1000 1001

seconds() { local start end; start=$(date +%s%N); "$@" >/dev/null; end=$(date +%s%N); echo $(( (end - start) / 1000000 )); }

files=("$work"/profile-*.txt)
calc_times=() awk_times=()
for ((r = 0; r < runs; r++)); do
  calc_times+=("$(seconds "$calc" "${files[@]}")")
  awk_times+=("$(seconds awk "$sum_awk" "${files[@]}")")
done
calc_median=$(printf '%s\n' "${calc_times[@]}" | median)
awk_median=$(printf '%s\n' "${awk_times[@]}" | median)
echo "awk: $(readlink -f "$(command -v awk)")"
echo "quelvar-calc: median ${calc_median} ms over ${runs} runs (${calc_times[*]})"
echo "awk:          median ${awk_median} ms over ${runs} runs (${awk_times[*]})"
awk -v c="$calc_median" -v a="$awk_median" 'BEGIN { printf "ratio quelvar-calc / awk: %.2f\n", c / a }'
