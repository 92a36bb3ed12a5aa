# The GRASS GIS side of the --from-outlet benchmarks, sourced by outlet_vs_grass.sh and
# outlet_real_vs_grass.sh from their work folder ($work): a location for the DEM, r.watershed -s +
# r.water.outlet timed into grass_times, the drainage and basin exported for the cross-check, and the
# medians of the times. GRASS is installed when missing (as root): a reference, never a dependency.

# grass_import CRS DEM: a location in CRS holding the DEM as the raster dem, the region on it.
grass_import() {
  dpkg -s grass-core >/dev/null 2>&1 || apt-get install -y -q grass-core >/dev/null
  grass -c "$1" -e "$work/grassdb/dem" >/dev/null 2>&1
  printf 'set -e\nr.in.gdal -o --quiet input=%s output=dem\ng.region raster=dem\n' "$2" >import.sh
  grass_run import.sh
}

# grass_run SCRIPT: runs the bash script in the location.
grass_run() { grass "$work/grassdb/dem/PERMANENT" --exec bash "$1" >/dev/null 2>&1; }

# grass_time OUTLET: one timed run of r.watershed -s and r.water.outlet, its seconds added to grass_times.
grass_time() {
  cat >grass.sh <<GRASS
set -e
start=\$(date +%s.%N)
r.watershed -s --quiet --overwrite elevation=dem accumulation=acc drainage=drain
r.water.outlet --quiet --overwrite input=drain output=basin coordinates=$1
echo "\$(date +%s.%N) - \$start" | bc >>grass_times
GRASS
  grass_run grass.sh
}

# grass_export: drain.bil and basin.bil (ESRI .bil, int32) and basin_area (r.stats -a: the basin's
# square metres, on the ellipsoid in a geographic location) of the last run.
grass_export() {
  cat >export.sh <<'GRASS'
set -e
r.stats -a -n --quiet input=basin >basin_area
r.out.gdal --quiet --overwrite -c input=drain output=drain.bil format=EHdr type=Int32
r.out.gdal --quiet --overwrite -c input=basin output=basin.bil format=EHdr type=Int32
GRASS
  grass_run export.sh
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2)}'; }
