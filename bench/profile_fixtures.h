#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace quelvar::bench {

// A 1001-node profile as a surveyed file holds it: distances in km with two decimals, elevations
// in metres with three, CR LF line ends.
inline std::string FullProfileText() {
  std::string text;
  for (int i = 0; i < 1001; ++i) {
    const int x = i * 137 + (i * 7919) % 53;               // hundredths of a kilometre, growing unevenly
    const int h = 123450 + i * 1931 + (i * 104729) % 997;  // thousandths of a metre
    text += std::to_string(x / 100) + "." + std::to_string(100 + x % 100).substr(1) + "  " +
            std::to_string(h / 1000) + "." + std::to_string(1000 + h % 1000).substr(1) + "\r\n";
  }
  return text;
}

// The full profile as a file in a temporary folder of its own, removed afterwards.
class ProfileFile {
 public:
  ProfileFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quelvar-bench-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    path_ = (folder_ / "profile.txt").string();
    std::ofstream(path_, std::ios::binary) << FullProfileText();
  }
  ~ProfileFile() { std::filesystem::remove_all(folder_); }
  const std::string& path() const { return path_; }

 private:
  std::filesystem::path folder_;
  std::string path_;
};

}  // namespace quelvar::bench
