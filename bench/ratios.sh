#!/usr/bin/env bash
# Every speed ratio of Quelvar against its anchors, from one run, with the core count:
#   - the window's start to its mapped and painted window, and its peak memory by then, against a
#     minimal Qt window (bench/start/minimal_window.cpp), both under one Xvfb;
#   - quelvar-calc, one thread, over 1,000 files of 1,001 nodes against a plain read() + strtod C
#     program (bench/plain_calc.c) and against mawk, and over 10,000 files of 5 nodes against the
#     C program;
#   - quelvar-calc --jobs over 1,000 files: 8 threads on 8 cores and the default on 1 core (taskset)
#     against one thread.
# Each pair runs alternately; the ratio is of the medians. Needs the release build, Xvfb (xvfb-run),
# mawk and taskset.
# Usage: bench/ratios.sh [build folder, default build/release] [runs, default 11] [parts: window calc jobs]
set -euo pipefail
build=$(realpath "${1:-build/release}")
runs=${2:-11}
parts=${3:-"window calc jobs"}
calc=$build/bin/quelvar-calc
plain=$build/bin/quelvar_plain_calc
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shellcheck source=bench/profiles.sh
source "$(dirname "$0")/profiles.sh"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
# Wall time of a command in microseconds, its output thrown away.
micros() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 || true
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}
# One row of the table: what, the two medians in ms, their ratio, the aim.
row() { printf '%-58s %9.1f %9.1f %7s   %s\n' "$1" "$(ratio "$2" 1000)" "$(ratio "$3" 1000)" "$(ratio "$2" "$3")" "$4"; }

# Alternating runs of two commands (given as the names of functions); prints the two medians.
pair() {
  local a=() b=() r
  for ((r = 0; r < runs; r++)); do
    a+=("$(micros "$1")")
    b+=("$(micros "$2")")
  done
  echo "$(printf '%s\n' "${a[@]}" | median) $(printf '%s\n' "${b[@]}" | median)"
}

echo "machine: $(nproc) cores ($(nproc --all) in all), $(uname -m); runs per figure: $runs; medians in ms"
printf '%-58s %9s %9s %7s   %s\n' "" "measured" "anchor" "ratio" "aim"

if [[ $parts == *calc* || $parts == *jobs* ]]; then
  make_profiles "$work/full" 1000 1001
  make_profiles "$work/small" 10000 5
  full=("$work"/full/profile-*.txt)
  small=("$work"/small/profile-*.txt)
  if ! cmp -s <("$calc" --jobs 1 "${full[@]}") <("$calc" --jobs 8 "${full[@]}"); then
    echo "quelvar-calc --jobs 8 does not give the bytes of --jobs 1" >&2
    exit 1
  fi
fi

if [[ $parts == *window* ]]; then
  probe=$build/bench/start/libquelvar_first_paint_probe.so
  # Start to the first painted window, under one Xvfb for all runs; the probe ends the program there.
  # Prints "program microseconds peak-KiB" per run.
  cat >"$work/start.sh" <<EOF
#!/usr/bin/env bash
for ((r = 0; r < $runs; r++)); do
  for program in "$build/bin/quelvar" "$build/bin/quelvar_minimal_window"; do
    start=\$(date +%s%N)
    rss=\$(LD_PRELOAD="$probe" "\$program" 2>&1 >/dev/null | sed -n 's/^first-paint-probe maxrss_kib=\([0-9]*\) fontfiles_kib=\([0-9]*\)/\1 \2/p')
    end=\$(date +%s%N)
    echo "\$(basename "\$program") \$(((end - start) / 1000)) \$rss"
  done
done
EOF
  chmod +x "$work/start.sh"
  xvfb-run -a -s "-screen 0 1280x1024x24" "$work/start.sh" >"$work/start.txt"
  of() { awk -v p="$1" -v c="$2" '$1 == p { print $c }' "$work/start.txt" | median; }
  row "window: start to mapped and first paint" "$(of quelvar 2)" "$(of quelvar_minimal_window 2)" "<= 1.10"
  printf '%-58s %9.1f %9.1f %7s   %s\n' "window: peak resident memory (MiB)" "$(ratio "$(of quelvar 3)" 1024)" \
    "$(ratio "$(of quelvar_minimal_window 3)" 1024)" "$(ratio "$(of quelvar 3)" "$(of quelvar_minimal_window 3)")" \
    "<= 1.10"
  # What the font files mapped by the font engine add (Quelvar's captions need a CJK font) depends on
  # how the page cache holds those files; the same figure without them:
  less() { paste <(of "$1" 3) <(of "$1" 4) | awk '{ print $1 - $2 }'; }
  printf '%-58s %9.1f %9.1f %7s   %s\n' "window: the same less the mapped font files (MiB)" "$(ratio "$(less quelvar)" 1024)" \
    "$(ratio "$(less quelvar_minimal_window)" 1024)" "$(ratio "$(less quelvar)" "$(less quelvar_minimal_window)")" \
    "(for reference)"
fi

if [[ $parts == *calc* ]]; then
  calc_full() { "$calc" --jobs 1 "${full[@]}"; }
  plain_full() { "$plain" "${full[@]}"; }
  awk_full() { mawk "$sum_awk" "${full[@]}"; }
  calc_small() { "$calc" --jobs 1 "${small[@]}"; }
  plain_small() { "$plain" "${small[@]}"; }
  read -r c p <<<"$(pair calc_full plain_full)"
  row "quelvar-calc 1 thread, 1,000 x 1,001 nodes / plain C" "$c" "$p" "<= 1.00"
  read -r c a <<<"$(pair calc_full awk_full)"
  row "quelvar-calc 1 thread, 1,000 x 1,001 nodes / mawk" "$c" "$a" "<= 0.35"
  read -r c p <<<"$(pair calc_small plain_small)"
  row "quelvar-calc 1 thread, 10,000 x 5 nodes / plain C" "$c" "$p" "<= 1.00"
fi

if [[ $parts == *jobs* ]]; then
  if (($(nproc) >= 8)); then
    eight() { taskset -c 0-7 "$calc" --jobs 8 "${full[@]}"; }
    one_on_eight() { taskset -c 0-7 "$calc" --jobs 1 "${full[@]}"; }
    read -r j o <<<"$(pair eight one_on_eight)"
    row "quelvar-calc --jobs 8 on 8 cores / --jobs 1, 1,000 files" "$j" "$o" "<= 0.20"
  else
    echo "quelvar-calc --jobs 8 on 8 cores: not measured, this machine has $(nproc) cores"
  fi
  default_on_one() { taskset -c 0 "$calc" "${full[@]}"; }
  one_on_one() { taskset -c 0 "$calc" --jobs 1 "${full[@]}"; }
  read -r j o <<<"$(pair default_on_one one_on_one)"
  row "quelvar-calc default jobs on 1 core / --jobs 1, 1,000 files" "$j" "$o" "<= 1.00"
fi
