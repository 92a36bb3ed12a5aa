#!/usr/bin/python3
"""The longest flow path of a GRASS GIS basin, traced from r.watershed's drainage directions as the
field traces it (each cell's upstream length, the longest chain of D8 steps ending there), for the
cross-check of quelvar-calc --from-outlet. Reads the drainage and basin rasters exported as ESRI .bil
(int32) with their headers; prints the basin's cells and the path's length in metres at the outlet.
CELL_METRES is the side of a square cell of a projected grid, or "geographic" for a longitude-latitude
grid on WGS 84: each step is then the distance on the ellipsoid between the two cells' centres (from
the meridian and prime-vertical radii at their mean latitude: within 1e-8 of the geodesic for cells of
100 m), as the program measures it.
Usage: outlet_grass_trace.py DRAIN.bil BASIN.bil CELL_METRES|geographic"""
import math
import sys

import numpy as np


def header(path):
    return dict(line.split()[:2] for line in open(path[:-4] + ".hdr") if line.strip())


def read(path):
    fields = header(path)
    rows, cols = int(fields["NROWS"]), int(fields["NCOLS"])
    return np.fromfile(path, dtype="<i4").reshape(rows, cols)


def ellipsoid_step(latitude1, latitude2, degrees_east):
    a, f = 6378137.0, 1 / 298.257223563
    e2 = f * (2 - f)
    mid = math.radians((latitude1 + latitude2) / 2)
    w = math.sqrt(1 - e2 * math.sin(mid) ** 2)
    meridian, vertical = a * (1 - e2) / w**3, a / w
    north = meridian * math.radians(latitude2 - latitude1)
    east = vertical * math.cos(mid) * math.radians(degrees_east)
    return math.hypot(north, east)


drain, basin = read(sys.argv[1]), read(sys.argv[2])
inside = basin > 0
# r.watershed: 1 NE, 2 N, 3 NW, 4 W, 5 SW, 6 S, 7 SE, 8 E (counter-clockwise from north-east);
# negative where the flow leaves the region. Rows run south.
steps = {1: (-1, 1), 2: (-1, 0), 3: (-1, -1), 4: (0, -1), 5: (1, -1), 6: (1, 0), 7: (1, 1), 8: (0, 1)}
rows, cols = np.nonzero(inside)
codes = np.abs(drain[rows, cols])
down_r = rows + np.array([steps.get(c, (0, 0))[0] for c in codes])
down_c = cols + np.array([steps.get(c, (0, 0))[1] for c in codes])
if sys.argv[3] == "geographic":
    fields = header(sys.argv[1])
    top, dx, dy = float(fields["ULYMAP"]), float(fields["XDIM"]), float(fields["YDIM"])
    latitude = lambda row: top - row * dy  # of the cell centres
    length = np.array([ellipsoid_step(latitude(r), latitude(r + steps.get(c, (0, 0))[0]), dx * abs(steps.get(c, (0, 0))[1]))
                       for r, c in zip(rows, codes)])
else:
    cell = float(sys.argv[3])
    length = np.where(np.isin(codes, [1, 3, 5, 7]), cell * 2**0.5, cell)
index = -np.ones(basin.shape, dtype=np.int64)
index[rows, cols] = np.arange(rows.size)
valid = (down_r >= 0) & (down_r < basin.shape[0]) & (down_c >= 0) & (down_c < basin.shape[1])
down = np.full(rows.size, -1)
down[valid] = index[down_r[valid], down_c[valid]]
down[np.arange(rows.size) == down] = -1
# Upstream lengths in topological order: sources first (Kahn over the in-degrees).
indegree = np.bincount(down[down >= 0], minlength=rows.size)
upstream = np.zeros(rows.size)
ready = list(np.nonzero(indegree == 0)[0])
while ready:
    c = ready.pop()
    d = down[c]
    if d < 0:
        continue
    upstream[d] = max(upstream[d], upstream[c] + length[c])
    indegree[d] -= 1
    if indegree[d] == 0:
        ready.append(d)
outlet = np.nonzero(down < 0)[0]
print(rows.size, upstream[outlet].max())
