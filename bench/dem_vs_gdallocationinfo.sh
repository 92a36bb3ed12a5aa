#!/usr/bin/env bash
# quelvar-calc --from-dem along 1,000 lines of 1,001 samples each from one DEM (the whole chain: the
# DEM and the layer opened, every line sampled, its node file written and computed), against
# gdallocationinfo over the same points, called once per line as a script would call it. Both run
# alternately, several times; medians and their ratio are printed. Then quelvar_bench's sampling alone.
# Usage: bench/dem_vs_gdallocationinfo.sh [path/to/quelvar-calc] [runs] [path/to/quelvar_bench]
set -euo pipefail
calc=${1:-build/release/bin/quelvar-calc}
runs=${2:-3}
bench=${3:-build/release/bin/quelvar_bench}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The DEM: 2,000 x 2,000 cells of 5 m (UTM 33N), a tilted plane with ripples, as an ASCII grid made by
# awk and turned into a tiled GeoTIFF.
awk 'BEGIN {
  print "ncols 2000"; print "nrows 2000"; print "xllcorner 500000"; print "yllcorner 4000000"
  print "cellsize 5"; print "NODATA_value -9999"
  for (r = 0; r < 2000; r++) {
    line = ""
    for (c = 0; c < 2000; c++) line = line sprintf("%.3f ", 100 + 0.01 * c + 0.02 * (1999 - r) + (c * 7 + r * 13) % 17 * 0.01)
    print line
  }
}' >"$work/dem.asc"
gdal_translate -q -of GTiff -ot Float32 -a_srs EPSG:32633 -co TILED=YES "$work/dem.asc" "$work/dem.tif"

# 1,000 lines of 5 km along (0.6, 0.8): 1,001 samples each at the cell size, and the same points, one
# file per line, for gdallocationinfo.
mkdir "$work/points"
awk -v dir="$work/points" 'BEGIN {
  printf "{\"type\": \"FeatureCollection\", \"crs\": {\"type\": \"name\", \"properties\": {\"name\": \"urn:ogc:def:crs:EPSG::32633\"}},\n\"features\": [\n"
  for (i = 0; i < 1000; i++) {
    x = 500100 + (i * 397) % 6800; y = 4000100 + (i * 211) % 5800
    printf "%s{\"type\": \"Feature\", \"properties\": {}, \"geometry\": {\"type\": \"LineString\", \"coordinates\": [[%d, %d], [%d, %d]]}}\n", (i ? "," : ""), x, y, x + 3000, y + 4000
    file = sprintf("%s/%04d.txt", dir, i)
    for (k = 0; k <= 1000; k++) printf "%d %d\n", x + 3 * k, y + 4 * k > file
    close(file)
  }
  print "]}"
}' >"$work/lines.geojson"

seconds() { local start end; start=$(date +%s%N); "$@" >/dev/null; end=$(date +%s%N); echo $(((end - start) / 1000000)); }
# shellcheck source=bench/profiles.sh
source "$(dirname "$0")/profiles.sh"  # median
quelvar() { "$calc" --from-dem "$work/dem.tif" --line "$work/lines.geojson" --out "$work/profiles" --overwrite; }
anchor() { for points in "$work"/points/*.txt; do gdallocationinfo -valonly -geoloc "$work/dem.tif" <"$points"; done; }

lines=$(quelvar | wc -l)
[[ $lines == 1000 ]] || { echo "quelvar-calc gave $lines result lines, not 1000" >&2; exit 1; }
[[ $(wc -l <"$work/profiles/lines-0.txt") == 1001 ]] || { echo "lines-0.txt does not hold 1001 nodes" >&2; exit 1; }
calc_times=() anchor_times=()
for ((r = 0; r < runs; r++)); do
  calc_times+=("$(seconds quelvar)")
  anchor_times+=("$(seconds anchor)")
done
calc_median=$(printf '%s\n' "${calc_times[@]}" | median)
anchor_median=$(printf '%s\n' "${anchor_times[@]}" | median)
echo "gdallocationinfo: $(gdallocationinfo --version)"
echo "quelvar-calc --from-dem, 1000 lines x 1001 samples, files written: median ${calc_median} ms over ${runs} runs (${calc_times[*]})"
echo "gdallocationinfo once per line, the same points:                  median ${anchor_median} ms over ${runs} runs (${anchor_times[*]})"
awk -v c="$calc_median" -v a="$anchor_median" 'BEGIN { printf "ratio gdallocationinfo / quelvar-calc: %.1f\n", a / c }'
if [[ -x $bench ]]; then
  "$bench" --benchmark_filter=BM_ProfilesOfAThousandLines --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
fi
