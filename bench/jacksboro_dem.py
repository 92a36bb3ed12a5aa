#!/usr/bin/python3
"""Writes the real 3-arc-second SRTM DEM that Debian's python3-matplotlib ships (the Jacksboro fault,
Tennessee) as an ESRI ASCII grid with its EPSG:4326 .prj, for the real case of outlet_vs_grass.sh.
The file's keys name its edges: xmin, xmax and the two latitudes (ymin is the larger, the northern
edge, as its first row is drawn at the top); dx and dy are the cell in degrees.
Usage: jacksboro_dem.py OUT.asc"""
import sys

import numpy as np

SOURCE = "/usr/share/matplotlib/mpl-data/sample_data/jacksboro_fault_dem.npz"
WGS84 = ('GEOGCS["GCS_WGS_1984",DATUM["D_WGS_1984",SPHEROID["WGS_1984",6378137.0,298.257223563]],'
         'PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]]')

dem = np.load(SOURCE)
z = dem["elevation"]
rows, cols = z.shape
cell = float(dem["dx"])
assert abs(float(dem["dy"]) - cell) < 1e-12, "cells not square"
west, south = float(dem["xmin"]), min(float(dem["ymin"]), float(dem["ymax"]))
assert abs(float(dem["xmax"]) - west - cols * cell) < 1e-9 and abs(abs(float(dem["ymax"]) - float(dem["ymin"])) - rows * cell) < 1e-9
out = sys.argv[1]
with open(out, "w") as grid:
    grid.write(f"ncols {cols}\nnrows {rows}\nxllcorner {west!r}\nyllcorner {south!r}\ncellsize {cell!r}\n"
               "NODATA_value -32768\n")
    np.savetxt(grid, z, fmt="%d")
with open(out[:-4] + ".prj", "w") as prj:
    prj.write(WGS84)
