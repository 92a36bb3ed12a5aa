#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <utility>

namespace quelvar {

// A file as the system tells it from every other: its device and inode.
using FileId = std::pair<dev_t, ino_t>;

// The file's id, links followed, or nothing where there is no such file.
inline std::optional<FileId> IdOf(const std::string& file) {
  struct stat status {};
  if (stat(file.c_str(), &status) != 0) return std::nullopt;
  return FileId{status.st_dev, status.st_ino};
}

}  // namespace quelvar
