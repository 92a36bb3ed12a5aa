#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "core/platform/file_status.h"

namespace quelvar {

// A file as the system tells it from every other: its device and file number.
using FileId = std::pair<std::uint64_t, std::uint64_t>;

// The file's id, links followed, or nothing where there is no such file.
inline std::optional<FileId> IdOf(const std::string& file) {
  const FileStatus status = StatusOf(file);
  if (status.type == FileType::kNone) return std::nullopt;
  return FileId{status.device, status.file};
}

}  // namespace quelvar
