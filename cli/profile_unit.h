#pragma once

#include <string>
#include <vector>

#include "cli/options.h"
#include "core/profile_origin.h"

namespace quelvar {

// Writes the side file of a node file the calculator has just made (--import, --from-dem); its
// failure names the side file.
void WriteOriginBeside(const std::string& nodeFile, const ProfileOrigin& origin);

// Refuses, before anything is written, a node file whose side file would be one of the run's inputs
// (a table, a DEM, a line layer): no run writes over its own inputs.
void CheckOriginIsNoInput(const std::string& nodeFile, const std::vector<std::string>& inputs);

// The unit a node file is computed in, and what is to be said about its side file (a notice).
struct FileUnit {
  bool metres = false;
  std::string notice;
};

// --unit when given (a side file naming the other unit is a notice); else the unit the node file's
// side file names, or options.metres (km) without one. A side file that cannot be read is a notice,
// and options.metres is used. Throws where the file could be read in either unit: a side file naming
// the other unit for a node file changed since it was written, or, with `oneUnit` (a summary's
// columns are all in options.metres), for any node file.
FileUnit UnitOf(const std::string& nodeFile, const Options& options, bool oneUnit);

// Whether every one of the files has a side file naming metres: a summary's columns are then in m.
bool AllSideFilesSayMetres(const std::vector<std::string>& nodeFiles);

}  // namespace quelvar
