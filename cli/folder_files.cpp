#include "cli/folder_files.h"

#include <algorithm>
#include <filesystem>

#include "core/file_errors.h"
#include "core/platform/file_path.h"

namespace quelvar {

std::vector<std::string> FolderFiles(const std::string& folder, const LeftOut& leftOut) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::directory_iterator entries(PathOf(folder), error);
  if (error) ThrowFileError(error.value(), folder);
  std::vector<std::string> names;
  for (; entries != fs::directory_iterator(); entries.increment(error)) {
    std::error_code ignored;  // a link to nowhere is not a regular file
    if (entries->is_regular_file(ignored)) names.push_back(NameOf(entries->path().filename()));
  }
  if (error) ThrowFileError(error.value(), folder);
  std::sort(names.begin(), names.end());
  std::vector<std::string> files;
  for (const std::string& name : names) {
    // Joined with "/" on every system, so that a run prints the same bytes on Windows as on Linux.
    const bool separated =
        folder.ends_with('/') || (fs::path::preferred_separator == '\\' && folder.ends_with('\\'));
    std::string file = folder + (separated ? "" : "/") + name;
    if (!leftOut || !leftOut(file)) files.push_back(std::move(file));
  }
  return files;
}

}  // namespace quelvar
