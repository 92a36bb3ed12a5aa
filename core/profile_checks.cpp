#include "core/profile_checks.h"

#include "core/decimal_value.h"

namespace quelvar {
namespace {

// The grid rows whose cell in `column` does not name the file's number exactly.
std::vector<int> RowsShownOtherwise(const std::vector<NodeTexts>& texts, std::string NodeTexts::*fileText,
                                    const CellTable& rows, int column) {
  std::vector<int> found;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    if (!SameDecimalValue(texts[i].*fileText, rows.Cell(column, row))) found.push_back(row);
  }
  return found;
}

}  // namespace

std::vector<ProfileWarning> CheckProfile(const ProfileStore& store, const std::vector<NodeTexts>& texts,
                                         const CellTable& rows) {
  std::vector<ProfileWarning> warnings;
  const int n = store.NodeCount;

  std::vector<int> notIncreasing;
  for (int i = 1; i < n; ++i) {
    if (ValueAt(store.X, i) <= ValueAt(store.X, i - 1)) notIncreasing.push_back(i + 1);
  }
  if (!notIncreasing.empty()) warnings.push_back({ProfileCheck::kDistancesNotIncreasing, notIncreasing});

  if (n > 0 && ValueAt(store.X, 0) != Extended())
    warnings.push_back({ProfileCheck::kFirstDistanceNotZero, {}});

  bool firstHighest = n > 1, flat = true;
  for (int i = 1; i < n; ++i) {
    if (ValueAt(store.H, i) > ValueAt(store.H, 0)) firstHighest = false;
    if (ValueAt(store.H, i) != ValueAt(store.H, 0)) flat = false;
  }
  if (firstHighest && !flat) warnings.push_back({ProfileCheck::kStartsAtHighestPoint, {}});

  std::vector<int> distances = RowsShownOtherwise(texts, &NodeTexts::distance, rows, 1);
  if (!distances.empty()) warnings.push_back({ProfileCheck::kDistancesShownOtherwise, std::move(distances)});
  std::vector<int> elevations = RowsShownOtherwise(texts, &NodeTexts::elevation, rows, 2);
  if (!elevations.empty()) {
    warnings.push_back({ProfileCheck::kElevationsShownOtherwise, std::move(elevations)});
  }
  return warnings;
}

}  // namespace quelvar
