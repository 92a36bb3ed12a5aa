/*
 * Looks through a loaded profile for signs that its numbers mean something else than they say, and
 * returns warnings without changing anything. CheckProfileData compares the stored values with
 * each other and the file's number texts with the grid's cells. CheckUnit judges only the overall
 * length and rise against the chosen unit. CheckProfile joins the two, the unit warning last.
 */
#include "core/profile_checks.h"

#include <optional>

#include "core/decimal_value.h"
#include "core/extended_precision.h"

namespace quelvar {
namespace {

// The grid rows whose cell in `column` does not name the file's number exactly.
std::vector<int> RowsShownOtherwise(const std::vector<NodeTexts>& texts, std::string NodeTexts::*fileText,
                                    const CellTable& rows, int column) {
  // The texts count from 0 and the grid rows from 1, so texts[0] is compared with row 1.
  std::vector<int> found;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    if (!SameDecimalValue(texts[i].*fileText, rows.Cell(column, row))) found.push_back(row);
  }
  return found;
}

// The lines whose node's elevation stands on a later line than its distance.
std::vector<int> OneNumberLines(const std::vector<NodeTexts>& texts) {
  std::vector<int> lines;
  for (const NodeTexts& node : texts) {
    if (node.elevationLine > node.line) lines.push_back(node.line);
  }
  return lines;
}

}  // namespace

std::optional<ProfileCheck> CheckUnit(const ProfileStore& store, bool metres) {
  const ExtendedPrecision precision;
  const int n = store.NodeCount;
  if (n < 2) return std::nullopt;
  const Extended length = ValueAt(store.X, n - 1);
  if (!metres) {
    // Strictly above the bound: 7,000 km passes, and nothing but the length counts here.
    if (length > Extended::FromInt(kLongestKilometres)) return ProfileCheck::kLooksLikeMetres;
    return std::nullopt;
  }
  const Extended rise = ValueAt(store.H, n - 1) - ValueAt(store.H, 0);
  // Doubling the rise compares it with half the length without a division. Over 40 m, a rise of 21
  // m gives 42 and warns, while 20 m gives 40 and does not. The sign is dropped, so a falling
  // profile is judged like a rising one.
  const Extended twiceRise = (rise < Extended() ? -rise : rise) * Extended::FromInt(2);
  if (length > Extended() && length < Extended::FromInt(kShortestMetres) && twiceRise > length)
    return ProfileCheck::kLooksLikeKilometres;
  return std::nullopt;
}

std::vector<ProfileWarning> CheckProfileData(const ProfileStore& store, const std::vector<NodeTexts>& texts,
                                             const CellTable& rows) {
  const ExtendedPrecision precision;
  std::vector<ProfileWarning> warnings;
  const int n = store.NodeCount;

  // Each distance is compared with the one just before it, not with the largest so far: 0, 5, 3, 4
  // reports row 3 alone.
  std::vector<int> notIncreasing;
  for (int i = 1; i < n; ++i) {
    if (ValueAt(store.X, i) <= ValueAt(store.X, i - 1)) notIncreasing.push_back(i + 1);
  }
  if (!notIncreasing.empty()) warnings.push_back({ProfileCheck::kDistancesNotIncreasing, notIncreasing});

  if (n > 0 && ValueAt(store.X, 0) != Extended())
    warnings.push_back({ProfileCheck::kFirstDistanceNotZero, {}});

  // A tie with the first node keeps firstHighest, so elevations 5, 5, 3 warn. A profile level
  // throughout would pass that test too, and `flat` holds its warning back; a single node has
  // nothing to compare.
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
  std::vector<int> oneNumber = OneNumberLines(texts);
  if (!oneNumber.empty()) warnings.push_back({ProfileCheck::kOneNumberLines, std::move(oneNumber)});
  return warnings;
}

std::vector<ProfileWarning> CheckProfile(const ProfileStore& store, const std::vector<NodeTexts>& texts,
                                         const CellTable& rows, bool metres) {
  std::vector<ProfileWarning> warnings = CheckProfileData(store, texts, rows);
  if (const std::optional<ProfileCheck> unit = CheckUnit(store, metres)) warnings.push_back({*unit, {}});
  return warnings;
}

}  // namespace quelvar
