#pragma once

#include <ostream>
#include <string>

#include "cli/options.h"

namespace quelvar {

// What a mode writes, step by step; the run calls them in order and handles every failure itself.
struct ModeSteps {
  // Before the first file (the summary's header record); null when nothing.
  void (*begin)(const Options& options, std::ostream& out);
  // One file's output, all of it to `out` and nothing elsewhere; throws the file's failure. Files are
  // independent of each other: each has its own store, rows and output.
  void (*file)(const std::string& file, const Options& options, std::ostream& out);
  // What a failing file leaves in the output beside its message on standard error; null when nothing.
  void (*failure)(const std::string& file, const std::string& message, std::ostream& out);
  // Whether a folder argument stands for the files in it (FolderFiles).
  bool takesFolders;
};

const ModeSteps& StepsOf(Mode mode);

}  // namespace quelvar
