#pragma once

#include <ostream>

#include "cli/options.h"

namespace quelvar {

// quelvar-calc --from-outlet, inside the geo module: the DEM is conditioned once, then for each outlet
// (--outlet, or each point of --outlets) its catchment and longest flow path are written into the
// --out folder as NAME.gpkg and the path's profile as the node file NAME.txt, which is computed as a
// given node file is: FILE<TAB>LENGTH<TAB>SLOPE<TAB>F=AREA(km²), or a --summary record with the
// columns area_km2, outlet_x, outlet_y and snapped_m after the others. The DEM fails as "DEM: MESSAGE";
// an outlet as "DEM: MESSAGE" (--outlet) or "POINTS: layer L, feature F: MESSAGE", and the others are
// still made. Returns kAllSucceeded or kSomeFailed.
int RunOutlets(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace quelvar
