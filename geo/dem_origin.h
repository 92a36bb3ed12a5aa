#pragma once

#include <string>

#include "core/profile_origin.h"
#include "geo/point.h"

class OGRSpatialReference;

namespace quelvar::geo {

// The origin of a profile sampled from a DEM, for the side file beside its node file
// (core/profile_origin.h; the calculator writes it with WriteOriginBeside, cli/profile_unit.h).
// Paths are made absolute, so that the side file names the same files wherever it is read.

// Along feature `fid` of layer `layer` of the data set `lines`: source=dem.
ProfileOrigin DemLineOrigin(const std::string& dem, const OGRSpatialReference& demCrs, bool metres,
                            const std::string& lines, const std::string& layer, long long fid);

// Up the longest flow path from an outlet (in the DEM's coordinate system): source=outlet.
ProfileOrigin DemOutletOrigin(const std::string& dem, const OGRSpatialReference& demCrs, bool metres,
                              Point outlet);

// A coordinate system as a person names it: "EPSG:32633", else its own name ("WGS 84 / UTM zone 33N").
std::string CrsName(const OGRSpatialReference& crs);

}  // namespace quelvar::geo
