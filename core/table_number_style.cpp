// Which of "." and "," is a table's decimal mark, and which groups digits.
#include "core/table_number_style.h"

#include "core/number_text.h"

namespace quelvar {
namespace {

constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
constexpr std::string_view kNarrowNoBreakSpace = "\xE2\x80\xAF";

// Returns a view into the caller's text, so nothing is copied and that text has to outlive the
// result.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // The two no-break spaces take several bytes in UTF-8, so each is matched and removed whole;
  // cutting single bytes would leave broken text.
  for (const std::string_view space : {kNoBreakSpace, kNarrowNoBreakSpace}) {
    while (text.starts_with(space)) text.remove_prefix(space.size());
    while (text.ends_with(space)) text.remove_suffix(space.size());
  }
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The grouping mark at the text's start, its length in bytes, 0 for none.
std::size_t GroupMarkAt(std::string_view text, char other) {
  if (text.empty()) return 0;
  if (text.front() == other || text.front() == ' ') return 1;
  for (const std::string_view space : {kNoBreakSpace, kNarrowNoBreakSpace})
    if (text.starts_with(space)) return space.size();
  return 0;
}

struct Reading {
  // Empty when the field is no number under the mark; the grouping is then kNone.
  std::optional<std::string> text;
  DigitGrouping grouping = DigitGrouping::kNone;
};

// The field under `mark` ('.' or ','), whose `other` groups digits.
Reading ReadUnder(std::string_view field, char mark, char other) {
  // Sign, grouped integer, decimals and exponent are read left to right, and `out` is rebuilt
  // without grouping. "1,180.500" under "." gathers "1", takes "," as the group mark, gathers
  // "180", stops at "." and gives "1180.500" with kComma.
  std::string out;
  std::size_t i = 0;
  if (i < field.size() && (field[i] == '-' || field[i] == '+')) out += field[i++];
  std::string_view groupMark;
  std::size_t groupDigits = 0, groups = 0;
  std::string integer;
  while (i < field.size()) {
    if (IsDigit(field[i])) {
      integer += field[i++];
      ++groupDigits;
      continue;
    }
    const std::size_t length = GroupMarkAt(field.substr(i), other);
    if (length == 0) break;
    const std::string_view seen = field.substr(i, length);
    // Groups of three after a first group of one to three digits that is no lone 0, one mark kind.
    if ((groups == 0 ? (groupDigits == 0 || groupDigits > 3 || (groupDigits == 1 && integer == "0"))
                     : groupDigits != 3) ||
        (!groupMark.empty() && seen != groupMark))
      return {};
    // The test above refuses a lone 0 before a group ("0,500"); this one refuses longer integers
    // with a leading zero, such as "012,500".
    if (groups == 0 && integer.size() > 1 && integer.front() == '0') return {};
    groupMark = seen;
    ++groups;
    groupDigits = 0;
    i += length;
  }
  // The loop checks a group only when the next mark arrives, so the last one is checked here:
  // "1,18" and "1,180," both fail.
  if (groups > 0 && groupDigits != 3) return {};
  out += integer;
  if (i < field.size() && field[i] == mark) {
    out += '.';
    for (++i; i < field.size() && IsDigit(field[i]); ++i) out += field[i];
  }
  // Grouped digits take no exponent: in "1,180e3" the "e" stays unread and the whole-field test
  // below refuses it.
  if (i < field.size() && (field[i] == 'e' || field[i] == 'E') && groups == 0) {
    out += field[i++];
    if (i < field.size() && (field[i] == '-' || field[i] == '+')) out += field[i++];
    for (; i < field.size() && IsDigit(field[i]); ++i) out += field[i];
  }
  if (i != field.size()) return {};
  const NumberParts parts = ScanNumberText(out);
  if (!parts.wellFormed || (parts.integerDigits.empty() && parts.fractionDigits.empty())) return {};
  DigitGrouping grouping = DigitGrouping::kNone;
  if (groups > 0)
    grouping = groupMark == ","   ? DigitGrouping::kComma
               : groupMark == "." ? DigitGrouping::kPoint
                                  : DigitGrouping::kSpace;
  return {std::move(out), grouping};
}

}  // namespace

NumberReadings ReadingsOf(std::string_view field) {
  field = Trimmed(field);
  NumberReadings readings;
  if (field.empty()) return readings;
  Reading point = ReadUnder(field, '.', ',');
  Reading comma = ReadUnder(field, ',', '.');
  readings.point = std::move(point.text);
  readings.comma = std::move(comma.text);
  readings.pointGrouping = point.grouping;
  readings.commaGrouping = comma.grouping;
  return readings;
}

void AddCell(ColumnMarks& marks, const NumberReadings& cell, std::size_t index) {
  if (!cell.Any()) return;
  // Once false, a mark stays false. "1,181" leaves both true, then "12,5" has no point reading, so
  // only the comma remains and Tells() becomes true.
  marks.point = marks.point && cell.point.has_value();
  marks.comma = marks.comma && cell.comma.has_value();
  // Tests whether an index is stored, not its value, so a first cell at index 0 is kept too.
  if (cell.Two() && !marks.twoReadings) marks.twoReadings = index;
  if (marks.pointGrouping == DigitGrouping::kNone) marks.pointGrouping = cell.pointGrouping;
  if (marks.commaGrouping == DigitGrouping::kNone) marks.commaGrouping = cell.commaGrouping;
}

}  // namespace quelvar
