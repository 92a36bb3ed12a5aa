#!/usr/bin/python3
"""A synthetic DEM with a drainage network, for the catchment benchmarks: fractal relief (spectral
synthesis, fixed seed) on a main valley that runs down the middle to the south edge. Writes
SIZE x SIZE float32 cells of 10 m as an ESRI .bil with its header; gdal_translate makes it a GeoTIFF.
Usage: outlet_terrain.py SIZE OUT.bil"""
import sys

import numpy as np

size, out = int(sys.argv[1]), sys.argv[2]
base = 1024
rng = np.random.default_rng(7)
k = np.fft.fftfreq(base)
radius = np.hypot(k[:, None], k[None, :])
radius[0, 0] = 1
spectrum = radius ** -1.8 * np.exp(2j * np.pi * rng.random((base, base)))
spectrum[0, 0] = 0
relief = np.real(np.fft.ifft2(spectrum))
relief = (relief - relief.min()) / (relief.max() - relief.min())
# Upsampled by repeating the base cells' bilinear interpolation, row block by row block.
cell = 10.0
scale = (base - 1) / (size - 1)
cols = np.arange(size) * scale
c0 = np.minimum(np.floor(cols).astype(int), base - 2)
fc = cols - c0
x = np.arange(size) * cell
with open(out, "wb") as bil:
    for r in range(size):
        v = r * scale
        r0 = min(int(v), base - 2)
        fr = v - r0
        top = relief[r0, c0] * (1 - fc) + relief[r0, c0 + 1] * fc
        bottom = relief[r0 + 1, c0] * (1 - fc) + relief[r0 + 1, c0 + 1] * fc
        z = 400 * (top * (1 - fr) + bottom * fr)
        z += 0.1 * np.abs(x - x[size // 2]) + 0.02 * (size - 1 - r) * cell
        bil.write(z.astype("<f4").tobytes())
with open(out[:-4] + ".hdr", "w") as header:
    header.write(f"NCOLS {size}\nNROWS {size}\nNBANDS 1\nNBITS 32\nPIXELTYPE FLOAT\nBYTEORDER I\n"
                 f"ULXMAP {500000 + cell / 2}\nULYMAP {4000000 + size * cell - cell / 2}\nXDIM {cell}\nYDIM {cell}\n")
