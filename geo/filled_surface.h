#pragma once

#include <memory>
#include <string>
#include <vector>

#include "geo/dem_grid.h"
#include "geo/dem_raster.h"

namespace quelvar::geo {

// The conditioned surface around a set of cells, as a raster in memory that profiles are sampled
// from as from the DEM itself (the same cells, georeference and coordinate system).
class FilledSurface {
 public:
  // The cells' bounding box and two cells around it, within the grid.
  FilledSurface(const DemGrid& grid, const std::vector<std::uint32_t>& cells);
  ~FilledSurface();
  FilledSurface(const FilledSurface&) = delete;
  FilledSurface& operator=(const FilledSurface&) = delete;

  DemRaster& Raster() { return *raster_; }

 private:
  std::string path_;
  std::unique_ptr<DemRaster> raster_;
};

}  // namespace quelvar::geo
