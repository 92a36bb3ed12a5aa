#pragma once

#include <filesystem>
#include <string>

namespace quelvar {

// Names are UTF-8 everywhere in the programs; the C++ library's paths take a narrow string in the
// system's code page, which on Windows is no UTF-8 and lacks most characters ("?" for each).
inline std::filesystem::path PathOf(const std::string& utf8) {
#ifdef _WIN32
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
#else
  return std::filesystem::path(utf8);
#endif
}

// The UTF-8 name of a path.
inline std::string NameOf(const std::filesystem::path& path) {
#ifdef _WIN32
  const std::u8string name = path.u8string();
  return std::string(name.begin(), name.end());
#else
  return path.string();
#endif
}

}  // namespace quelvar
