/*
 * Turns the findings of the profile checks into sentences, one for each warning and in the same
 * order. A check that concerns particular rows gets its fixed text followed by a compact row list;
 * the others are the fixed text alone.
 */
#include "cli/profile_warnings.h"

#include "cli/calculator_texts.h"

namespace quelvar {
namespace {

namespace texts = calculator_texts;

// Grid rows as "row 3" or "rows 2-4, 7" (or the file's lines, with "line" and "lines").
std::string RowList(const std::vector<int>& rows, const char* one = texts::kRow,
                    const char* many = texts::kRows) {
  // Only a single row takes the singular; a range such as 2-4 is plural.
  std::string text = rows.size() == 1 ? one : many;
  for (std::size_t i = 0; i < rows.size();) {
    // Stretches j over consecutive numbers, so the rows must be ascending to be joined. For 2, 3,
    // 4, 7 the first pass ends at j = 2 and writes "2-4", the next starts at i = 3 and adds ", 7".
    std::size_t j = i;
    while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1) ++j;
    if (i > 0) text += ", ";
    text += std::to_string(rows[i]);
    if (j > i) text += "-" + std::to_string(rows[j]);
    i = j + 1;
  }
  return text;
}

std::string WarningText(const ProfileWarning& warning) {
  switch (warning.check) {
    case ProfileCheck::kDistancesNotIncreasing:
      return texts::kDistancesNotIncreasing + RowList(warning.rows);
    case ProfileCheck::kFirstDistanceNotZero:
      return texts::kFirstDistanceNotZero;
    case ProfileCheck::kStartsAtHighestPoint:
      return texts::kStartsAtHighestPoint;
    case ProfileCheck::kDistancesShownOtherwise:
      return texts::kDistancesShownOtherwise + RowList(warning.rows);
    case ProfileCheck::kElevationsShownOtherwise:
      return texts::kElevationsShownOtherwise + RowList(warning.rows);
    // These numbers count lines of the file, not grid rows, hence the other pair of words.
    case ProfileCheck::kOneNumberLines:
      return texts::kOneNumberLines + RowList(warning.rows, texts::kLine, texts::kLines) +
             texts::kElevationFromNextLine;
    case ProfileCheck::kLooksLikeKilometres:
      return texts::kLooksLikeKilometres;
    case ProfileCheck::kLooksLikeMetres:
      return texts::kLooksLikeMetres;
  }
  // Reached only by a value outside the cases above; there is no default, so compilers can warn
  // when a new check lacks its text.
  return {};
}

}  // namespace

std::vector<std::string> WarningTexts(const std::vector<ProfileWarning>& warnings) {
  std::vector<std::string> result;
  for (const ProfileWarning& warning : warnings) result.push_back(WarningText(warning));
  return result;
}

}  // namespace quelvar
