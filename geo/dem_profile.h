#pragma once

#include <optional>
#include <string>
#include <vector>

#include "geo/dem_raster.h"
#include "geo/line_measure.h"
#include "geo/point.h"

namespace quelvar::geo {

struct ProfileOptions {
  std::optional<double> step;  // metres between samples; the DEM's cell size when not given
  bool metres = true;          // the node file's distance unit (else km): it holds 0.01 of it
  bool keepDirection = false;  // distance 0 at the line's first point, not at its lower end
};

struct ProfileNode {
  double distance = 0;       // metres from the outlet, where the sample was taken
  long long hundredths = 0;  // the distance the node file holds, in hundredths of its unit
  double elevation = 0;      // as sampled
  Point at;                  // in the DEM's coordinate system
};

struct DemProfile {
  std::vector<ProfileNode> nodes;  // from the outlet, at most 1001
  bool metres = true;              // the unit of `hundredths`
  double length = 0;               // metres along the line
  double step = 0;                 // metres between samples, as taken
  bool reversed = false;           // the outlet is the line's last point
  std::vector<std::string> notices;
};

// The profile of a line (in the DEM's coordinate system) sampled from the DEM.
//
// Distance 0 is the line's end with the lower elevation (its first point on a tie or with
// keepDirection). Samples lie a fixed step apart from there and the last one at the far end
// exactly. The step is the one asked for (or the DEM's cell size), rounded to a whole multiple of
// the 0.01 unit the node file holds, so every distance but the last is written exactly; it grows to
// length / 1000 when the line would need more than 1001 nodes. Either change is said in a notice.
//
// Throws a Failure when the line is shorter than the file's 0.01 unit, and when it runs outside
// the DEM or over cells without data, naming the place along the line from its first point.
DemProfile SampleProfile(DemRaster& dem, const LineMeasure& measure, const std::vector<Point>& line,
                         const ProfileOptions& options);

// The shorter side of a DEM cell at a point, in metres.
double CellSizeMetres(const DemRaster& dem, const LineMeasure& measure, Point near);

}  // namespace quelvar::geo
