/*
 * Writes a window of the conditioned grid to a GeoTIFF in GDAL's memory file system and reopens it
 * as a DemRaster, so that profile sampling needs no second code path. The file has to be written
 * and closed before it is opened for reading, and the raster released before the file is deleted.
 */
#include "geo/filled_surface.h"

#include <cpl_vsi.h>
#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "core/failure.h"
#include "geo/gdal_session.h"
#include "geo/geo_texts.h"

namespace quelvar::geo {
namespace {

std::string MemoryPath() {
  // The counter gives each surface its own file name, and is atomic so that several threads can
  // make surfaces at once.
  static std::atomic<unsigned> made{0};
  return "/vsimem/quelvar-filled-" + std::to_string(made++) + ".tif";
}

}  // namespace

FilledSurface::FilledSurface(const DemGrid& grid, const std::vector<std::uint32_t>& cells)
    : path_(MemoryPath()) {
  const FlowGrid& flow = grid.flow;
  const auto w = static_cast<std::size_t>(flow.width);
  // The box starts inside out, so the first cell sets all four sides.
  int col0 = flow.width, col1 = 0, row0 = flow.height, row1 = 0;
  for (const std::uint32_t cell : cells) {
    col0 = std::min(col0, static_cast<int>(cell % w)), col1 = std::max(col1, static_cast<int>(cell % w));
    row0 = std::min(row0, static_cast<int>(cell / w)), row1 = std::max(row1, static_cast<int>(cell / w));
  }
  // The margin gives points in the outermost cells four surrounding centres to interpolate
  // between, except where the grid itself ends. In a grid 7 wide, columns 1 to 5 become 0 to 6.
  col0 = std::max(0, col0 - 2), row0 = std::max(0, row0 - 2);
  col1 = std::min(flow.width - 1, col1 + 2), row1 = std::min(flow.height - 1, row1 + 2);
  const int width = col1 - col0 + 1, height = row1 - row0 + 1;

  UseGdal();
  const GdalErrors errors;
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GTiff");
  GDALDataset* dataset =
      driver == nullptr ? nullptr : driver->Create(path_.c_str(), width, height, 1, GDT_Float32, nullptr);
  if (dataset == nullptr) throw Failure(DemReadFailure(errors.Last("the conditioned surface")));
  const std::array<double, 6>& gt = grid.place->GeoTransform();
  const Point origin = grid.place->ToWorld(col0, row0);
  // Only the origin moves; cell size and rotation stay those of the grid.
  std::array<double, 6> window{origin.x, gt[1], gt[2], origin.y, gt[4], gt[5]};
  dataset->SetGeoTransform(window.data());
  dataset->SetSpatialRef(grid.crs.get());
  GDALRasterBand* band = dataset->GetRasterBand(1);
  // The grid marks cells without data with NaN, so they are copied as they are.
  band->SetNoDataValue(NAN);
  std::vector<float> row(static_cast<std::size_t>(width));
  CPLErr written = CE_None;
  for (int r = 0; r < height && written == CE_None; ++r) {
    const float* from = flow.z.data() + flow.Index(col0, row0 + r);
    std::copy(from, from + width, row.begin());
    written = band->RasterIO(GF_Write, 0, r, width, 1, row.data(), width, 1, GDT_Float32, 0, 0, nullptr);
  }
  // Closing flushes what GDAL still holds to the memory file.
  GDALClose(dataset);
  if (written != CE_None) {
    // The destructor does not run when the constructor throws.
    VSIUnlink(path_.c_str());
    throw Failure(DemReadFailure(errors.Last("the conditioned surface")));
  }
  raster_ = std::make_unique<DemRaster>(path_);
}

FilledSurface::~FilledSurface() {
  raster_.reset();
  VSIUnlink(path_.c_str());
}

}  // namespace quelvar::geo
