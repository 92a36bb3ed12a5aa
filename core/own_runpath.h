#pragma once

#include <string>
#include <vector>

namespace quelvar {

// The folders of the running program's own RUNPATH (or RPATH), with $ORIGIN expanded to the
// program's folder, read from its ELF file: unlike the loader's search, no environment variable
// adds to them. Relative and empty entries are left out; none when the program has no such entry.
std::vector<std::string> OwnRunpath();

}  // namespace quelvar
