/*
 * Loads a window of a DEM's first band into memory, along with the coordinate system and a
 * geotransform of the window's own. ReadDemGrid refuses colour bands, extents beside the raster
 * and oversized windows before it allocates the cells. One GridPlace for the whole raster turns
 * the extent into pixels in WindowOf; a second, shifted to the window's corner, goes into the
 * result, so cell (0, 0) of the flow grid matches it.
 */
#include "geo/dem_grid.h"

#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include <algorithm>
#include <cmath>

#include "core/failure.h"
#include "geo/gdal_session.h"
#include "geo/outlet_texts.h"

namespace quelvar::geo {
namespace {

bool HoldsColours(GDALRasterBand& band) {
  const GDALColorInterp interpretation = band.GetColorInterpretation();
  return band.GetColorTable() != nullptr ||
         (interpretation != GCI_Undefined && interpretation != GCI_GrayIndex);
}

struct Window {
  int col = 0, row = 0, width = 0, height = 0;
};

// The cells of the raster that an extent covers, whole cells outwards.
Window WindowOf(const GridPlace& place, int width, int height, const std::optional<Extent>& extent) {
  if (!extent) return {0, 0, width, height};
  double left = INFINITY, right = -INFINITY, top = INFINITY, bottom = -INFINITY;
  // All four corners are needed: on a rotated grid any of them can be the outermost, and on a
  // north-up one y and row run opposite ways.
  for (const Point corner : {Point{extent->xmin, extent->ymin}, Point{extent->xmin, extent->ymax},
                             Point{extent->xmax, extent->ymin}, Point{extent->xmax, extent->ymax}}) {
    const Point pixel = place.ToPixel(corner);
    left = std::min(left, pixel.x), right = std::max(right, pixel.x);
    top = std::min(top, pixel.y), bottom = std::max(bottom, pixel.y);
  }
  // Clamped while still double, since casting a value beyond int's range is undefined. Left 2.3
  // and right 5.1 give columns 2 to 5; an extent right of the raster clamps both ends to the width
  // and is caught as empty below.
  const int col0 = static_cast<int>(std::clamp(std::floor(left), 0.0, double(width)));
  const int col1 = static_cast<int>(std::clamp(std::ceil(right), 0.0, double(width)));
  const int row0 = static_cast<int>(std::clamp(std::floor(top), 0.0, double(height)));
  const int row1 = static_cast<int>(std::clamp(std::ceil(bottom), 0.0, double(height)));
  if (col1 <= col0 || row1 <= row0) throw Failure(kExtentOutsideDem);
  return {col0, row0, col1 - col0, row1 - row0};
}

}  // namespace

GridPlace::GridPlace(const std::array<double, 6>& geoTransform) : gt_(geoTransform) {
  // The inversion fails when the cells have no area, and ToPixel would have nothing to work with.
  if (!GDALInvGeoTransform(gt_.data(), inverse_.data())) throw Failure(kDemWithoutGeoTransform);
}

// Defined here because the header only declares OGRSpatialReference, and unique_ptr needs the full
// type to delete it.
DemGrid::DemGrid() = default;
DemGrid::~DemGrid() = default;
DemGrid::DemGrid(DemGrid&&) noexcept = default;
DemGrid& DemGrid::operator=(DemGrid&&) noexcept = default;

DemGrid ReadDemGrid(DemRaster& dem, const std::optional<Extent>& extent) {
  const GdalErrors errors;
  GDALDataset* const dataset = &dem.Dataset();
  DemGrid grid;
  grid.crs.reset(dem.Crs().Clone());
  grid.crs->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  const std::array<double, 6>& gt = dem.GeoTransform();
  const GridPlace whole(gt);

  GDALRasterBand& band = *dataset->GetRasterBand(1);
  if (HoldsColours(band)) {
    // A grey band may carry a colour table; its interpretation alone would not tell the user why
    // it is refused.
    const char* name = band.GetColorTable() != nullptr && band.GetColorInterpretation() != GCI_PaletteIndex
                           ? "a colour table"
                           : GDALGetColorInterpretationName(band.GetColorInterpretation());
    throw Failure(ColourBand(name));
  }
  if (dataset->GetRasterCount() > 1) grid.notices.push_back(BandUsed(dataset->GetRasterCount()));
  const Window window = WindowOf(whole, dataset->GetRasterXSize(), dataset->GetRasterYSize(), extent);
  // Widened before multiplying: 50000 by 50000 cells overflow a 32-bit int.
  if (static_cast<long long>(window.width) * window.height > kMaxGridCells)
    throw Failure(TooManyCells(window.width, window.height, extent.has_value()));
  // Only the origin moves; cell size and rotation stay those of the whole raster.
  const Point origin = whole.ToWorld(window.col, window.row);
  grid.place.emplace(std::array<double, 6>{origin.x, gt[1], gt[2], origin.y, gt[4], gt[5]});

  FlowGrid& flow = grid.flow;
  flow.width = window.width;
  flow.height = window.height;
  flow.z.resize(static_cast<std::size_t>(window.width) * static_cast<std::size_t>(window.height));
  if (band.RasterIO(GF_Read, window.col, window.row, window.width, window.height, flow.z.data(), window.width,
                    window.height, GDT_Float32, 0, 0, nullptr) != CE_None)
    throw Failure(DemReadFailure(errors.Last("")));
  int hasNoData = 0;
  // Narrowed like the cells: a double such as -9999.9 would never equal its float32 form.
  const auto noData = static_cast<float>(band.GetNoDataValue(&hasNoData));
  const double scale = band.GetScale(), offset = band.GetOffset();
  for (float& z : flow.z) {
    // The no-data value is in stored units, so it is compared before scaling. With scale 0.1 and
    // offset 100, a stored 250 becomes 125. Cells already NaN match nothing here and stay NaN
    // through the arithmetic.
    if (hasNoData != 0 && z == noData)
      z = NAN;
    else if (scale != 1 || offset != 0)
      z = static_cast<float>(z * scale + offset);
  }
  return grid;
}

}  // namespace quelvar::geo
