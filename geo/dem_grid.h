#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geo/dem_raster.h"
#include "geo/flow_conditioning.h"
#include "geo/point.h"

class OGRSpatialReference;

namespace quelvar::geo {

// A rectangle in the DEM's coordinate system: the window of it to read.
struct Extent {
  double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
};

// Where the cells of a grid lie: its geotransform, x = gt[0] + col * gt[1] + row * gt[2], and so on.
class GridPlace {
 public:
  explicit GridPlace(const std::array<double, 6>& geoTransform);
  const std::array<double, 6>& GeoTransform() const { return gt_; }
  // A position in pixel units (x the column, y the row, 0 at the outer corner) in the coordinates.
  Point ToWorld(double x, double y) const {
    return {gt_[0] + x * gt_[1] + y * gt_[2], gt_[3] + x * gt_[4] + y * gt_[5]};
  }
  Point Centre(int col, int row) const { return ToWorld(col + 0.5, row + 0.5); }
  Point ToPixel(Point p) const {
    return {inverse_[0] + p.x * inverse_[1] + p.y * inverse_[2],
            inverse_[3] + p.x * inverse_[4] + p.y * inverse_[5]};
  }

 private:
  std::array<double, 6> gt_, inverse_;
};

// Band 1 of a DEM (or the window of it inside an extent) read whole as float32, scale and offset
// applied, NaN for the cells without data.
struct DemGrid {
  FlowGrid flow;
  std::unique_ptr<OGRSpatialReference> crs;  // GIS order
  std::optional<GridPlace> place;
  std::vector<std::string> notices;
  DemGrid();
  ~DemGrid();
  DemGrid(DemGrid&&) noexcept;
  DemGrid& operator=(DemGrid&&) noexcept;
};

// Throws a Failure as the DEM's other readers do, and for a colour or palette band 1, an extent
// beside the raster, or more than kMaxGridCells cells, before anything large is read. Read through
// the DEM opened once for the whole run, whose blocks GDAL may then still hold for sampling it.
DemGrid ReadDemGrid(DemRaster& dem, const std::optional<Extent>& extent);

}  // namespace quelvar::geo
