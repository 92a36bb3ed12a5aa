#!/usr/bin/env bash
# quelvar-calc --from-outlet against GRASS GIS on one DEM and one outlet, side by side in one run: GRASS's
# r.watershed -s (single flow directions) and r.water.outlet (its time counts neither the import nor the
# longest path, which GRASS has no module for), against the whole --from-outlet (the DEM read and
# conditioned, the catchment, the longest flow path, the GeoPackage and node file written and
# computed). Then 100 outlets of one DEM in one --from-outlet run against one outlet. Both tools run
# alternately `runs` times; medians and ratios are printed. Then the cross-check: GRASS's basin area
# and its longest flow path (traced from r.watershed's drainage directions by outlet_grass_trace.py)
# against --from-outlet's, within 1 % and 2 %.
# GRASS is a reference for this benchmark only, never the project's dependency: grass-core and
# python3-numpy are installed here when missing (as root).
# Usage: bench/outlet_vs_grass.sh [path/to/quelvar-calc] [runs] [cells a side]
set -euo pipefail
calc=$(realpath "${1:-build/release/bin/quelvar-calc}")
runs=${2:-3}
size=${3:-4000}
here=$(dirname "$(realpath "$0")")
for package in python3-numpy; do
  dpkg -s "$package" >/dev/null 2>&1 || apt-get install -y -q "$package" >/dev/null
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

/usr/bin/python3 "$here/outlet_terrain.py" "$size" dem.bil
gdal_translate -q -a_srs EPSG:32633 -co TILED=YES dem.bil dem.tif
# The outlet: the largest catchment's cell on the south edge near the main valley, found once.
"$calc" --from-outlet dem.tif --outlet $((500005 + size * 5)),4000005 --snap 500 --out find --summary \
  2>/dev/null >find.csv
outlet=$(tail -1 find.csv | awk -F, '{print $(NF-2) "," $(NF-1)}')
echo "DEM: $size x $size cells of 10 m (synthetic relief on a main valley); outlet $outlet"

. "$here/outlet_grass.sh"
grass_import EPSG:32633 dem.tif
# A run with an outlet that fails (a single-cell catchment, say) still counts: its time is the same work.
seconds() { local start; start=$(date +%s.%N); "$@" >/dev/null 2>&1 || true; echo "$(date +%s.%N) - $start" | bc; }

# 100 outlets over the DEM, 10 by 10, each snapped to its stream.
awk -v n="$size" 'BEGIN { print "name,X,Y"
  for (i = 0; i < 10; i++) for (j = 0; j < 10; j++)
    printf "p%02d%02d,%d,%d\n", i, j, 500000 + (i + 0.5) * n, 4000000 + (j + 0.5) * n }' >outlets.csv

: >grass_times
: >one_times
: >hundred_times
for run in $(seq "$runs"); do
  grass_time "$outlet"
  seconds "$calc" --from-outlet dem.tif --outlet "$outlet" --snap 0 --out one --overwrite >>one_times
  seconds "$calc" --from-outlet dem.tif --outlets outlets.csv --name name --out hundred --overwrite >>hundred_times
done
grass_s=$(median <grass_times)
one_s=$(median <one_times)
hundred_s=$(median <hundred_times)
echo "GRASS r.watershed -s + r.water.outlet: median $grass_s s over $runs runs"
echo "quelvar-calc --from-outlet, one outlet:  median $one_s s"
echo "quelvar-calc --from-outlet, 100 outlets: median $hundred_s s"
echo "one outlet / GRASS: $(echo "scale=3; $one_s / $grass_s" | bc)  (target at most 0.5)"
echo "100 outlets / one outlet: $(echo "scale=3; $hundred_s / $one_s" | bc)  (target at most 1.5)"
echo "outlets computed of 100: $(ls hundred/*.txt 2>/dev/null | wc -l) (the others fail: a single-cell catchment, say)"

# The cross-check: the basin and its longest flow path.
grass_export
read -r grass_cells grass_path < <(/usr/bin/python3 "$here/outlet_grass_trace.py" drain.bil basin.bil 10)
"$calc" --from-outlet dem.tif --outlet "$outlet" --snap 0 --out check --summary 2>/dev/null >check.csv
ours_area=$(tail -1 check.csv | awk -F, '{print $(NF-3)}')
ours_path=$(ogrinfo -q -sql "SELECT length_m FROM flowpath" check/outlet.gpkg | awk '/length_m/ {print $NF}')
grass_area=$(echo "scale=6; $grass_cells * 100 / 1000000" | bc)
echo "area: GRASS $grass_area km2, quelvar $ours_area km2, difference $(echo "scale=3; 100 * ($ours_area - $grass_area) / $grass_area" | bc) % (within 1 %)"
echo "longest flow path: GRASS $grass_path m, quelvar $ours_path m, difference $(echo "scale=3; 100 * ($ours_path - $grass_path) / $grass_path" | bc) % (within 2 %)"
