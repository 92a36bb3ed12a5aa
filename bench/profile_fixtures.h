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

// The full profile as a spreadsheet saves it: a header, then `separator` between the numbers, CR LF;
// with `decimalCommas` the points written as commas.
inline std::string FullProfileTable(char separator = ',', bool decimalCommas = false) {
  std::string table = std::string("distance (km)") + separator + "elevation (m)\r\n";
  std::string text = FullProfileText();
  for (std::size_t at = text.find("  "); at != std::string::npos; at = text.find("  ", at + 1))
    text.replace(at, 2, 1, separator);
  if (decimalCommas)
    for (char& c : text)
      if (c == '.') c = ',';
  return table + text;
}

// The full profile as a file in a temporary folder of its own, removed afterwards.
class ProfileFile {
 public:
  explicit ProfileFile(const std::string& content = FullProfileText(),
                       const std::string& name = "profile.txt") {
    std::string pattern = (std::filesystem::temp_directory_path() / "quelvar-bench-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    path_ = (folder_ / name).string();
    std::ofstream(path_, std::ios::binary) << content;
  }
  ~ProfileFile() { std::filesystem::remove_all(folder_); }
  const std::string& path() const { return path_; }
  std::string Beside(const std::string& name) const { return (folder_ / name).string(); }

 private:
  std::filesystem::path folder_;
  std::string path_;
};

}  // namespace quelvar::bench
