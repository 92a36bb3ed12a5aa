#pragma once

#include <string>

namespace quelvar {

// What ends a folder's name in a path: on Windows "\\" as well as "/".
#ifdef _WIN32
inline constexpr const char* kPathSeparators = "/\\";
#else
inline constexpr const char* kPathSeparators = "/";
#endif

// The folder a path names its file in: "a/b.txt" -> "a", "/b.txt" -> "/", "b.txt" -> ".".
inline std::string FolderOf(const std::string& path) {
  const std::string::size_type slash = path.find_last_of(kPathSeparators);
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file's own name: "a/b.txt" -> "b.txt".
inline std::string BaseOf(const std::string& path) {
  const std::string::size_type slash = path.find_last_of(kPathSeparators);
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace quelvar
