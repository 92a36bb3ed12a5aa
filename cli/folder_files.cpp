#include "cli/folder_files.h"

#include <algorithm>
#include <filesystem>

#include "core/file_errors.h"

namespace quelvar {

std::vector<std::string> FolderFiles(const std::string& folder, const LeftOut& leftOut) {
  namespace fs = std::filesystem;
  std::error_code error;
  // Names are UTF-8 on every system: a char8_t text is read as UTF-8, where on Windows a plain one
  // would be taken in the system's code page.
  fs::directory_iterator entries(fs::path(std::u8string(folder.begin(), folder.end())), error);
  if (error) ThrowFileError(error.value(), folder);
  std::vector<std::string> names;
  for (; entries != fs::directory_iterator(); entries.increment(error)) {
    std::error_code ignored;  // a link to nowhere is not a regular file
    if (!entries->is_regular_file(ignored)) continue;
    const std::u8string name = entries->path().filename().u8string();
    names.emplace_back(name.begin(), name.end());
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
