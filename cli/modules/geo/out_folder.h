#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quelvar {

// The --out folder of --from-dem: made when missing, with the folders above it that are missing too.
// Those it made are removed again, when empty, as the run ends: a run whose every line failed leaves
// no folder behind.
class OutFolder {
 public:
  // Throws a Failure when the path names something other than a folder, or the folder cannot be made.
  explicit OutFolder(const std::string& path);
  ~OutFolder();
  OutFolder(const OutFolder&) = delete;
  OutFolder& operator=(const OutFolder&) = delete;

 private:
  std::vector<std::filesystem::path> made_;  // the deepest first
};

// Refuses a node file's path where something other than a regular file (a folder, a FIFO) has its
// name: no option replaces that. Nothing there, or a file (or a link to one), passes.
void CheckNodeFilePlace(const std::string& path);

}  // namespace quelvar
