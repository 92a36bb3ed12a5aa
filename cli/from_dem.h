#pragma once

#include <ostream>

#include "cli/options.h"

namespace quelvar {

// quelvar-calc --from-dem: node files made along the lines of a layer from a DEM, each computed as a
// given node file is, by the geo module (cli/modules/geo_module.h), loaded here from the modules' folder
// beside the calculator's own, so that only this command maps GDAL and PROJ. A module that cannot be loaded
// fails as the DEM does when it cannot be read: "DEM: MESSAGE". Returns kAllSucceeded or kSomeFailed.
int RunFromDem(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace quelvar
