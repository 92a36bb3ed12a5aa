#!/usr/bin/python3
"""Draws what --from-outlet wrote, to look at: the DEM's hillshade, each GeoPackage's catchment
(filled, with its outline), its longest flow path and its given (yellow) and snapped (red) outlet.
Reads the layers through ogr2ogr as GeoJSON and the hillshade through gdaldem; needs python3-matplotlib.
Usage: outlet_render.py DEM OUT.png PACKAGE.gpkg..."""
import json
import os
import subprocess
import sys
import tempfile

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt

dem, out, packages = sys.argv[1], sys.argv[2], sys.argv[3:]
work = tempfile.mkdtemp()
subprocess.run(["gdaldem", "hillshade", "-q", dem, f"{work}/hs.tif"], check=True)
subprocess.run(["gdal_translate", "-q", "-of", "PNG", "-outsize", "1000", "0", f"{work}/hs.tif", f"{work}/hs.png"],
               check=True)
info = json.loads(subprocess.run(["gdalinfo", "-json", dem], check=True, capture_output=True).stdout)
gt, (width, height) = info["geoTransform"], info["size"]
extent = (gt[0], gt[0] + width * gt[1], gt[3] + height * gt[5], gt[3])


def layer(package, name):
    path = f"{work}/{len(os.listdir(work))}-{name}.geojson"
    subprocess.run(["ogr2ogr", "-f", "GeoJSON", path, package, name], check=True)
    return json.load(open(path))["features"]


fig, ax = plt.subplots(figsize=(8, 8))
ax.imshow(plt.imread(f"{work}/hs.png"), cmap="gray", extent=extent)
for package, colour in zip(packages, ["tab:blue", "tab:orange", "tab:green", "tab:purple", "tab:red"]):
    for feature in layer(package, "catchment"):
        for ring in feature["geometry"]["coordinates"]:
            xs, ys = zip(*ring)
            ax.fill(xs, ys, alpha=0.25, color=colour)
            ax.plot(xs, ys, color=colour, lw=1)
    for feature in layer(package, "flowpath"):
        xs, ys = zip(*feature["geometry"]["coordinates"])
        ax.plot(xs, ys, color=colour, lw=1.8)
    for feature in layer(package, "outlet"):
        x, y = feature["geometry"]["coordinates"]
        ax.plot(x, y, "o", ms=6, color="red" if feature["properties"]["kind"] == "snapped" else "yellow")
ax.set_title("catchments and their longest flow paths, from " + ", ".join(packages))
fig.savefig(out, dpi=90, bbox_inches="tight")
