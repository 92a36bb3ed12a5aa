// Which of a header's names are the distance and the elevation.
#include "core/table_roles.h"

#include <array>
#include <string_view>

#include "core/failure.h"
#include "core/table_texts.h"

namespace quelvar {
namespace {

// Words must equal a whole ASCII word of the name; parts may stand anywhere in it, since Chinese
// names have no blanks to split at.
constexpr std::array<std::string_view, 4> kDistanceWords = {"distance", "dist", "station", "chainage"};
constexpr std::array<std::string_view, 6> kDistanceParts = {"累积距离", "累距", "起点距",
                                                            "距离",     "里程", "桩号"};
constexpr std::array<std::string_view, 8> kElevationWords = {"elevation", "elev",   "height", "level",
                                                             "thalweg",   "invert", "z",      "h"};
constexpr std::array<std::string_view, 4> kElevationParts = {"高程", "河底", "深泓", "河床"};
// Applied only to columns already found as elevations. "bed" is not among the elevation words, so
// a column named just "bed" is no candidate, while "bed level" is one through "level".
constexpr std::array<std::string_view, 3> kBedWords = {"bed", "thalweg", "invert"};
constexpr std::array<std::string_view, 3> kBedParts = {"河底", "深泓", "河床"};

// The ASCII words of a compared name: runs of letters and digits.
std::vector<std::string> AsciiWords(const std::string& name) {
  // Expects lower case: a capital letter counts as a separator, so "Dist" would give "ist". "bed
  // level (m)" gives "bed", "level" and "m".
  std::vector<std::string> words;
  std::string word;
  for (const char c : name) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (letter) word += c;
    // The clear() is needed because a moved-from string has no specified content, and the next
    // word is appended to it.
    if (!letter && !word.empty()) words.push_back(std::move(word)), word.clear();
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

template <std::size_t W, std::size_t P>
bool Names(const std::string& name, const std::array<std::string_view, W>& words,
           const std::array<std::string_view, P>& parts) {
  // Whole words keep the short names usable: "h" matches "h (m)" but not "depth".
  for (const std::string& word : AsciiWords(name))
    for (const std::string_view w : words)
      if (word == w) return true;
  for (const std::string_view part : parts)
    if (name.find(part) != std::string::npos) return true;
  return false;
}

// True when `word` is the name's only ASCII word; other characters are ignored, so "x坐标" is an "x"
// but "x 2" is not.
bool IsWord(const std::string& name, std::string_view word) {
  const std::vector<std::string> words = AsciiWords(name);
  return words.size() == 1 && words[0] == word;
}

struct Candidates {
  std::vector<std::size_t> distance, elevation, x, y;
};

Candidates CandidatesOf(const std::vector<std::string>& fields) {
  Candidates found;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::string name = ComparedName(fields[i]);
    if (name.empty()) continue;
    // The first test that matches decides, so a column lands in one list at most: "station level"
    // counts as a distance. The lists keep the header's order, leftmost first.
    if (Names(name, kDistanceWords, kDistanceParts)) {
      found.distance.push_back(i);
    } else if (Names(name, kElevationWords, kElevationParts)) {
      found.elevation.push_back(i);
    } else if (IsWord(name, "x")) {
      found.x.push_back(i);
    } else if (IsWord(name, "y")) {
      found.y.push_back(i);
    }
  }
  return found;
}

ColumnsOrProblem Refused(TableProblemKind kind, const TableRecord& header, std::string message) {
  return {
      {}, TableProblem{kind, TableValue::kRow, header.line, Excerpt(header.text), std::move(message)}, {}};
}

}  // namespace

ColumnsOrProblem ColumnsByName(const TableShape& shape) {
  // The header is dereferenced unchecked, so call this only for a shape that has one.
  const TableRecord& header = *shape.header;
  const std::vector<std::string>& fields = shape.headerFields;
  const auto column = [&](std::size_t i) { return ColumnText(i, fields[i]); };
  Candidates found = CandidatesOf(fields);
  // An agreed distance replaces whatever the names gave. It comes before the checks below, so
  // neither two distance names nor X and Y columns are refused then.
  if (shape.agreedDistance) found.distance = {*shape.agreedDistance};
  if (found.distance.size() > 1) {
    ColumnsOrProblem two =
        Refused(TableProblemKind::kTwoColumns, header,
                TableTwoColumns(kDistance, column(found.distance[0]), column(found.distance[1])));
    two.problem->value = TableValue::kX;
    two.candidates = {found.distance[0], found.distance[1]};
    return two;
  }
  if (found.distance.empty() && !found.x.empty() && !found.y.empty())
    return Refused(TableProblemKind::kMapCoordinates, header, kTableMapCoordinates);
  // Has to follow the map coordinate check, which needs the distance still empty. Two "x" columns
  // leave it empty.
  if (found.distance.empty() && found.x.size() == 1) found.distance = found.x;
  std::vector<TableNotice> notices;
  if (found.elevation.size() > 1) {
    std::vector<std::size_t> beds;
    for (const std::size_t i : found.elevation)
      if (Names(ComparedName(fields[i]), kBedWords, kBedParts)) beds.push_back(i);
    // Exactly one bed column settles the choice: "water level" beside "bed level" takes the
    // second. With none or several the elevation stays ambiguous and is refused.
    if (beds.size() != 1) {
      ColumnsOrProblem two =
          Refused(TableProblemKind::kTwoColumns, header,
                  TableTwoColumns(kElevation, column(found.elevation[0]), column(found.elevation[1])));
      two.problem->value = TableValue::kH;
      return two;
    }
    // The notice names one rejected column, the leftmost elevation that is not the bed's.
    const std::size_t other = found.elevation[0] == beds[0] ? found.elevation[1] : found.elevation[0];
    notices.push_back({TableNoticeKind::kBedChosen, header.line, Excerpt(header.text),
                       BedChosen(column(beds[0]), column(other))});
    found.elevation = beds;
  }
  std::optional<std::size_t> distance, elevation;
  if (!found.distance.empty()) distance = found.distance[0];
  if (!found.elevation.empty()) elevation = found.elevation[0];
  ColumnsOrProblem result;
  if (distance && elevation) {
    result.choice = {*distance, *elevation};
  } else if (shape.width <= 2) {
    // With two columns, one name is enough and the other column takes the other role: index 0
    // gives 1, and 1 gives 0. The min() keeps the unsigned subtraction from wrapping.
    if (distance) result.choice = {*distance, 1 - std::min<std::size_t>(*distance, 1)};
    if (elevation) result.choice = {1 - std::min<std::size_t>(*elevation, 1), *elevation};
  } else {
    // When neither is named, the distance is the one reported. Any notice gathered above is
    // dropped with this return.
    return Refused(TableProblemKind::kColumnsNotChosen, header,
                   TableNoColumnNamed(distance ? kElevation : kDistance));
  }
  result.notices = std::move(notices);
  return result;
}

}  // namespace quelvar
