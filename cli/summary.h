#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace quelvar {

// quelvar-calc --summary: one CSV record per node file, after a header record. `paths` are files
// or folders (a folder stands for FolderFiles of it). Numbers are the grid's texts without their
// leading blanks (distances 2 decimals, elevations 3), slopes in per mille with 4 decimals; the
// length and slope texts as the calculator prints them. A file that fails has only its name and
// its message, which also goes to `err`. Returns 0 when every file succeeded, 1 otherwise.
int PrintSummary(const std::vector<std::string>& paths, bool metres, std::ostream& out, std::ostream& err);

}  // namespace quelvar
