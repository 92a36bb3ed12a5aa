#pragma once

#include <ostream>

#include "cli/options.h"

namespace quelvar {

// quelvar-calc --from-dem, inside the geo module: for each selected line of the layer, a node file
// sampled from the DEM and written into the --out folder, then computed as a given node file is in
// the mode (a result line, or a --summary record). The DEM, the layer and the folder fail as
// "FILE: MESSAGE"; a line fails as "LINES: layer L, feature F: MESSAGE" and the others are still made,
// but a node file that cannot be written fails under its own name, "NODEFILE: MESSAGE (writing the
// node file of LINES, layer L, feature F)". Without --overwrite, node files are created new only.
// Notices go to `err` as "LINES: layer L, feature F: notice: ...". Returns kAllSucceeded or kSomeFailed.
int RunDemLines(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace quelvar
