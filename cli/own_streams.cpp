/*
 * Finds whether a path is the regular file behind standard output or standard error, by file
 * status, trying standard output first.
 */
#include "cli/own_streams.h"

#include "core/platform/file_status.h"

namespace quelvar {

const char* OwnStreamAt(const std::string& path) {
  const FileStatus file = StatusOf(path);
  if (!file.Regular()) return nullptr;  // only a file is replaced
  for (const auto& [stream, name] : {std::pair{1, "standard output"}, {2, "standard error"}}) {
    if (SameFile(StandardStreamStatus(stream), file)) return name;
  }
  return nullptr;
}

}  // namespace quelvar
