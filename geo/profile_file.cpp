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
