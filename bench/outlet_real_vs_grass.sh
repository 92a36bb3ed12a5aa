#!/usr/bin/env bash
# quelvar-calc --from-outlet against GRASS GIS on a real DEM: the 3-arc-second SRTM DEM of the
# Jacksboro fault (Tennessee, 403 x 344 cells, longitude-latitude on WGS 84) that Debian's
# python3-matplotlib ships, written as an ESRI ASCII grid with its .prj by jacksboro_dem.py. One outlet
# on the main channel, upstream of the reservoir whose surface the DEM holds flat at 305 m (the cell of
# longitude -84.17333, latitude 36.5775; both tools get that cell, no snapping). Times, alternately
# `runs` times, medians and their ratio: GRASS's r.watershed -s + r.water.outlet (neither the import
# nor the longest path, which GRASS has no module for) against the whole --from-outlet. Then the
# cross-check: GRASS's basin area (r.stats -a, on the ellipsoid) and its longest flow path, traced from
# r.watershed's drainage directions by outlet_grass_trace.py with the same ellipsoidal steps, against
# --from-outlet's (within 1 % and 2 %). With a PNG path, the catchment and path drawn there.
# GRASS is a reference for this benchmark only, never the project's dependency: grass-core and
# python3-matplotlib (with numpy) are installed here when missing (as root).
# Usage: bench/outlet_real_vs_grass.sh [path/to/quelvar-calc] [runs] [picture.png]
set -euo pipefail
calc=$(realpath "${1:-build/release/bin/quelvar-calc}")
runs=${2:-5}
picture=${3:+$(realpath "$3")}
here=$(dirname "$(realpath "$0")")
for package in python3-matplotlib python3-numpy; do
  dpkg -s "$package" >/dev/null 2>&1 || apt-get install -y -q "$package" >/dev/null
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

/usr/bin/python3 "$here/jacksboro_dem.py" dem.asc
outlet=-84.17333333333333,36.5775
echo "DEM: the Jacksboro fault SRTM, 403 x 344 cells of 3 arc-seconds (EPSG:4326); outlet $outlet"

. "$here/outlet_grass.sh"
grass_import EPSG:4326 dem.asc
seconds() { local start; start=$(date +%s.%N); "$@" >/dev/null 2>&1; echo "$(date +%s.%N) - $start" | bc; }

: >grass_times
: >one_times
for run in $(seq "$runs"); do
  grass_time "$outlet"
  seconds "$calc" --from-outlet dem.asc --outlet "$outlet" --snap 0 --out one --overwrite >>one_times
done
grass_s=$(median <grass_times)
one_s=$(median <one_times)
echo "GRASS r.watershed -s + r.water.outlet: median $grass_s s over $runs runs"
echo "quelvar-calc --from-outlet, one outlet:  median $one_s s"
echo "one outlet / GRASS: $(echo "scale=3; $one_s / $grass_s" | bc)  (target at most 0.5)"

grass_export
read -r grass_cells grass_path < <(/usr/bin/python3 "$here/outlet_grass_trace.py" drain.bil basin.bil geographic)
grass_area=$(awk '{printf "%.6f", $2 / 1e6}' basin_area)
"$calc" --from-outlet dem.asc --outlet "$outlet" --snap 0 --out check --summary 2>/dev/null >check.csv
ours_area=$(tail -1 check.csv | awk -F, '{print $(NF-3)}')
read -r ours_cells ours_path < <(ogrinfo -q -sql "SELECT cells, length_m FROM catchment, flowpath" check/outlet.gpkg |
  awk '/cells/ {c = $NF} /length_m/ {l = $NF} END {print c, l}')
echo "area: GRASS $grass_area km2 ($grass_cells cells), quelvar $ours_area km2 ($ours_cells cells)," \
  "difference $(echo "scale=3; 100 * ($ours_area - $grass_area) / $grass_area" | bc) % (within 1 %)"
echo "longest flow path: GRASS $grass_path m, quelvar $ours_path m," \
  "difference $(echo "scale=3; 100 * ($ours_path - $grass_path) / $grass_path" | bc) % (within 2 %)"
if [ -n "$picture" ]; then
  /usr/bin/python3 "$here/outlet_render.py" dem.asc "$picture" check/outlet.gpkg
  echo "picture: $picture"
fi
