#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "geo/gdal_session.h"
#include "geo/point.h"
#include "geo/tile_cache.h"

class GDALDataset;
class OGRSpatialReference;

namespace quelvar::geo {

// The DEM's own tile cache: 16 MiB, a few dozen blocks of a tiled GeoTIFF.
inline constexpr std::size_t kTileCacheBytes = 16u << 20;

enum class SampleStatus { kValue, kOutside, kNoData };

struct Elevation {
  SampleStatus status = SampleStatus::kValue;
  double value = 0;  // metres, scale and offset applied; only with kValue
};

// Band 1 of a raster GDAL reads, with its georeference, sampled at points of its coordinate system.
class DemRaster {
 public:
  // Throws a Failure when GDAL cannot open the file as a raster, or when the raster has no
  // coordinate system (distances in metres could not be measured) or no invertible georeference.
  explicit DemRaster(const std::string& path, std::size_t cacheBytes = kTileCacheBytes);
  ~DemRaster();
  DemRaster(const DemRaster&) = delete;
  DemRaster& operator=(const DemRaster&) = delete;

  // The raster's coordinate system, easting or longitude first.
  const OGRSpatialReference& Crs() const { return *crs_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // x = gt[0] + col * gt[1] + row * gt[2], y = gt[3] + col * gt[4] + row * gt[5].
  const std::array<double, 6>& GeoTransform() const { return geoTransform_; }

  // The point in pixel units: x the column, y the row, 0 at the raster's outer corner.
  Point ToPixel(Point p) const {
    return {inverse_[0] + p.x * inverse_[1] + p.y * inverse_[2],
            inverse_[3] + p.x * inverse_[4] + p.y * inverse_[5]};
  }
  bool Contains(Point p) const;

  // The elevation at a point: bilinear between the four surrounding cell centres, or the nearest
  // cell's value when one of them is nodata or lies beyond the raster's edge. kNoData when the
  // nearest cell is nodata (the band's nodata value, or NaN), kOutside beyond the raster.
  Elevation At(Point p);
  // Whether the cell holds data (neither the nodata value nor NaN); 0 <= col < Width(), 0 <= row < Height().
  bool HasData(int col, int row) { return Valid(cache_.Cell(col, row)); }

  const TileCache& Cache() const { return cache_; }
  // The data set itself, for reading the band whole; not for another thread while this one reads it.
  GDALDataset& Dataset() { return *dataset_; }

  // The files the DEM is read from (DataSetFiles).
  std::vector<std::string> Files() const;

 private:
  bool Valid(double raw) const;

  OpenDataset dataset_;
  std::unique_ptr<OGRSpatialReference> crs_;
  int width_ = 0, height_ = 0;
  std::array<double, 6> geoTransform_{};
  std::array<double, 6> inverse_{};
  bool hasNoData_ = false;
  double noData_ = 0;
  double scale_ = 1, offset_ = 0;
  TileCache cache_;
};

}  // namespace quelvar::geo
