#pragma once

#include <string>
#include <vector>

#include "cli/options.h"

namespace quelvar {

// An output a run must not write: the file it was to be written for, and why.
struct OutputClash {
  std::string file;
  std::string message;
};

// The node files of a run of --import, planned before any is written: none may be one of the run's
// tables (its own or another), nor the node file of two tables. Files are compared by device and
// inode where they exist, by their path with the folder's links resolved where they do not. Returns
// the clashes in the order of the tables; none when the run may go ahead.
std::vector<OutputClash> ImportClashes(const Options& options);

}  // namespace quelvar
