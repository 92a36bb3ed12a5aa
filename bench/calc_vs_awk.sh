#!/usr/bin/env bash
# quelvar-calc over 1,000 node files of 1,001 nodes each, against an awk program that forms the same
# weighted sum and slope for the same files. Both run alternately, several times; medians are printed.
# Usage: bench/calc_vs_awk.sh [path/to/quelvar-calc] [runs]
set -euo pipefail
calc=${1:-build/release/cli/quelvar-calc}
runs=${2:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk -v dir="$work" 'BEGIN {
  for (f = 0; f < 1000; f++) {
    name = sprintf("%s/profile-%04d.txt", dir, f)
    x = 0; h = 100 + f % 50
    for (i = 0; i < 1001; i++) {
      printf "%.2f  %.3f\r\n", x, h > name
      x += 0.05 + (i * 7 + f) % 13 / 100; h += 0.02 + (i * 3 + f) % 11 / 1000
    }
    close(name)
  }
}'

# The same sum the calculator forms, in awk's doubles: S = sum (H[i-1] + H[i]) * (X[i] - X[i-1]).
sum_awk='FNR == 1 { if (NR > 1) print file, x, (s - x * 2 * h0) / (x * x); file = FILENAME; s = 0; h0 = $2 }
FNR > 1 { s += (hp + $2) * ($1 - xp) }
{ xp = $1; hp = $2; x = $1 }
END { print file, x, (s - x * 2 * h0) / (x * x) }'

seconds() { local start end; start=$(date +%s%N); "$@" >/dev/null; end=$(date +%s%N); echo $(( (end - start) / 1000000 )); }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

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
