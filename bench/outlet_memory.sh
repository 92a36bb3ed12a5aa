#!/usr/bin/env bash
# quelvar-calc --from-outlet on a DEM of 10,000 x 10,000 cells (10^8, the most the command takes): the
# synthetic relief of outlet_terrain.py, one outlet at the main valley's mouth whose catchment is most
# of the DEM. Prints the elapsed time and the peak resident set (/usr/bin/time -v) of `runs` runs, and
# their medians. Needs python3-numpy (installed here when missing, as root) and about 1 GB in /tmp.
# Usage: bench/outlet_memory.sh [path/to/quelvar-calc] [runs] [cells a side]
set -euo pipefail
calc=$(realpath "${1:-build/release/bin/quelvar-calc}")
runs=${2:-3}
size=${3:-10000}
here=$(dirname "$(realpath "$0")")
dpkg -s python3-numpy >/dev/null 2>&1 || apt-get install -y -q python3-numpy >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
/usr/bin/python3 "$here/outlet_terrain.py" "$size" dem.bil
gdal_translate -q -a_srs EPSG:32633 -co TILED=YES dem.bil dem.tif
rm dem.bil
outlet=$((500005 + size * 5)),4000005
: >times
for run in $(seq "$runs"); do
  /usr/bin/time -v "$calc" --from-outlet dem.tif --outlet "$outlet" --snap 500 --out out --overwrite --summary \
    >summary.csv 2>time.txt
  elapsed=$(awk -F': ' '/Elapsed \(wall clock\)/ {n = split($2, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i]; print s}' time.txt)
  rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' time.txt)
  echo "$elapsed $rss" >>times
  echo "run $run: $elapsed s, peak RSS $((rss / 1024)) MiB"
done
echo "DEM: $size x $size = $((size * size)) cells; catchment $(tail -1 summary.csv | awk -F, '{print $(NF-3)}') km2 of $((size * size / 10000)) km2"
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2)}'; }
echo "median: $(cut -d' ' -f1 times | median) s, peak RSS $(( $(cut -d' ' -f2 times | median | cut -d. -f1) / 1024 )) MiB"
