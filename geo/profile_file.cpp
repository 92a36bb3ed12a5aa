#include "geo/profile_file.h"

#include <cstdio>

#include "core/failure.h"
#include "core/node_file.h"
#include "core/number_text.h"
#include "core/real48.h"
#include "core/row_table.h"
#include "geo/geo_texts.h"

namespace quelvar::geo {
namespace {

constexpr std::size_t kMaxStemBytes = 200;

// A decimal text as the grid shows it once the file holding it is loaded: stored as a 6-byte real,
// then formatted with the grid's width and decimals.
std::string GridText(const std::string& decimal, int decimals) {
  return FormatFixed(Store(TextToReal(decimal).value).ToExtended(), 8, decimals);
}

std::string DistanceText(long long hundredths) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%lld.%02lld", hundredths / 100, hundredths % 100);
  return GridText(buffer, 2);
}

std::string ElevationText(double metres) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.3f", metres);
  return GridText(buffer, 3);
}

}  // namespace

std::string FileStem(const std::string& value) {
  std::string stem;
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    const bool unsafe =
        byte <= ' ' || byte == 0x7F || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
    stem += unsafe || (stem.empty() && (c == '.' || c == '-')) ? '_' : c;
  }
  if (stem.size() > kMaxStemBytes) {
    std::size_t cut = kMaxStemBytes;
    while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80)
      --cut;  // not inside a character
    stem.resize(cut);
  }
  return stem;
}

int FillProfileRows(const DemProfile& profile, CellTable& rows) {
  int row = 0;
  for (const ProfileNode& node : profile.nodes) {
    ++row;
    rows.SetCell(1, row, DistanceText(node.hundredths));
    rows.SetCell(2, row, ElevationText(node.elevation));
  }
  return row;
}

std::string ProfileFileText(const DemProfile& profile) {
  RowTable rows;
  const int last = FillProfileRows(profile, rows);
  return NodeFileText(rows, last);
}

}  // namespace quelvar::geo
