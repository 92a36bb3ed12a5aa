#include "cli/profile_warnings.h"

#include "cli/calculator_texts.h"
#include "core/decimal_value.h"

namespace quelvar {
namespace {

namespace texts = calculator_texts;

// Grid rows as "row 3" or "rows 2-4, 7".
std::string RowList(const std::vector<int>& rows) {
  std::string text = rows.size() == 1 ? texts::kRow : texts::kRows;
  for (std::size_t i = 0; i < rows.size();) {
    std::size_t j = i;
    while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1) ++j;
    if (i > 0) text += ", ";
    text += std::to_string(rows[i]);
    if (j > i) text += "-" + std::to_string(rows[j]);
    i = j + 1;
  }
  return text;
}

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

std::vector<std::string> ProfileWarnings(const ProfileStore& store, const std::vector<NodeTexts>& texts,
                                         const CellTable& rows) {
  std::vector<std::string> warnings;
  const int n = store.NodeCount;

  std::vector<int> notIncreasing;
  for (int i = 1; i < n; ++i) {
    if (ValueAt(store.X, i) <= ValueAt(store.X, i - 1)) notIncreasing.push_back(i + 1);
  }
  if (!notIncreasing.empty()) warnings.push_back(texts::kDistancesNotIncreasing + RowList(notIncreasing));

  if (n > 0 && ValueAt(store.X, 0) != Extended()) {
    warnings.push_back(texts::kFirstDistanceNotZero);
  }

  bool firstHighest = n > 1, flat = true;
  for (int i = 1; i < n; ++i) {
    if (ValueAt(store.H, i) > ValueAt(store.H, 0)) firstHighest = false;
    if (ValueAt(store.H, i) != ValueAt(store.H, 0)) flat = false;
  }
  if (firstHighest && !flat) {
    warnings.push_back(texts::kStartsAtHighestPoint);
  }

  const std::vector<int> distances = RowsShownOtherwise(texts, &NodeTexts::distance, rows, 1);
  if (!distances.empty()) {
    warnings.push_back(texts::kDistancesShownOtherwise + RowList(distances));
  }
  const std::vector<int> elevations = RowsShownOtherwise(texts, &NodeTexts::elevation, rows, 2);
  if (!elevations.empty()) {
    warnings.push_back(texts::kElevationsShownOtherwise + RowList(elevations));
  }
  return warnings;
}

}  // namespace quelvar
