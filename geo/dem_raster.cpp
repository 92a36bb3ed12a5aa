/*
 * Opens band 1 of a raster through GDAL and turns a point in its coordinate system into an
 * elevation. The constructor takes everything sampling needs from the data set once, so At only
 * maps the point to pixel units, reads raw cells through the tile cache and applies scale and
 * offset last. Reading cells changes the cache, so one object serves one thread at a time.
 */
#include "geo/dem_raster.h"

#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include <algorithm>
#include <cmath>

#include "core/failure.h"
#include "geo/gdal_session.h"
#include "geo/geo_texts.h"

namespace quelvar::geo {
namespace {

// Points this close to the raster's outer edge (in cells) count as on it: coordinates brought
// from another system land a rounding error off.
constexpr double kEdgeSlack = 1e-9;

OpenDataset OpenRaster(const std::string& path) {
  UseGdal();
  // Alive until the function returns, so GDAL's message is still there for the Failure.
  const GdalErrors errors;
  OpenDataset dataset(GDALDataset::FromHandle(GDALOpenEx(
      path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY | GDAL_OF_VERBOSE_ERROR, nullptr, nullptr, nullptr)));
  if (dataset == nullptr) throw Failure(NotARaster(errors.Last("")));
  if (dataset->GetRasterCount() < 1) throw Failure(NotARaster("it has no band"));
  return dataset;
}

}  // namespace

std::vector<std::string> DemRaster::Files() const { return DataSetFiles(*dataset_); }

DemRaster::DemRaster(const std::string& path, std::size_t cacheBytes)
    : dataset_(OpenRaster(path)),
      width_(dataset_->GetRasterXSize()),
      height_(dataset_->GetRasterYSize()),
      cache_(*dataset_->GetRasterBand(1), cacheBytes) {
  const OGRSpatialReference* crs = dataset_->GetSpatialRef();
  if (crs == nullptr || crs->IsEmpty()) throw Failure(kDemWithoutCrs);
  // The data set owns the system it hands out, so the axis order is changed on a copy.
  crs_.reset(crs->Clone());
  // Without this a system such as EPSG:4326 would put latitude first, while ToPixel takes x as the
  // longitude.
  crs_->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  if (dataset_->GetGeoTransform(geoTransform_.data()) != CE_None ||
      !GDALInvGeoTransform(geoTransform_.data(), inverse_.data()))
    throw Failure(kDemWithoutGeoTransform);

  GDALRasterBand& band = *dataset_->GetRasterBand(1);
  int flag = 0;
  // The returned value means something only when the flag is set; Valid looks at hasNoData_ first.
  noData_ = band.GetNoDataValue(&flag);
  hasNoData_ = flag != 0;
  scale_ = band.GetScale();
  offset_ = band.GetOffset();
}

// Defaulted here, where OGRSpatialReference is a complete type that unique_ptr can delete.
DemRaster::~DemRaster() = default;

bool DemRaster::Contains(Point p) const {
  // A NaN coordinate fails these comparisons and so counts as outside.
  const Point pixel = ToPixel(p);
  return pixel.x >= -kEdgeSlack && pixel.x <= width_ + kEdgeSlack && pixel.y >= -kEdgeSlack &&
         pixel.y <= height_ + kEdgeSlack;
}

// Takes the value as stored, before scale and offset, because the nodata value is in those units.
bool DemRaster::Valid(double raw) const { return !std::isnan(raw) && !(hasNoData_ && raw == noData_); }

Elevation DemRaster::At(Point p) {
  if (!Contains(p)) return {SampleStatus::kOutside};
  const Point pixel = ToPixel(p);
  // Cell centres lie at half-integer pixel positions.
  const double u = pixel.x - 0.5, v = pixel.y - 0.5;
  // For example, pixel (2.75, 1.5) gives u = 2.25 and v = 1, so cells 2 and 3 of row 1 weigh 0.75
  // and 0.25: 100 and 104 give 101.
  const double left = std::floor(u), top = std::floor(v);
  if (left >= 0 && left + 1 < width_ && top >= 0 && top + 1 < height_) {
    const int i = static_cast<int>(left), j = static_cast<int>(top);
    const double z00 = cache_.Cell(i, j), z10 = cache_.Cell(i + 1, j);
    const double z01 = cache_.Cell(i, j + 1), z11 = cache_.Cell(i + 1, j + 1);
    if (Valid(z00) && Valid(z10) && Valid(z01) && Valid(z11)) {
      const double fx = u - left, fy = v - top;
      const double upper = z00 + (z10 - z00) * fx, lower = z01 + (z11 - z01) * fx;
      return {SampleStatus::kValue, (upper + (lower - upper) * fy) * scale_ + offset_};
    }
  }
  // A point on the far edge has pixel.x equal to width_, and the edge slack allows slightly below
  // 0; the clamp brings both into the outermost cells.
  const int col = std::clamp(static_cast<int>(std::floor(pixel.x)), 0, width_ - 1);
  const int row = std::clamp(static_cast<int>(std::floor(pixel.y)), 0, height_ - 1);
  const double nearest = cache_.Cell(col, row);
  if (!Valid(nearest)) return {SampleStatus::kNoData};
  return {SampleStatus::kValue, nearest * scale_ + offset_};
}

}  // namespace quelvar::geo
