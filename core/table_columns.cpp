// Which columns of a table hold the distance and the elevation.
#include "core/table_columns.h"

#include <array>

#include "core/failure.h"
#include "core/table_roles.h"

namespace quelvar {
namespace {

// The full-width brackets take several bytes in UTF-8, so brackets are matched as strings and
// skipped by their size, not as single characters.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kBrackets = {
    {{"(", ")"}, {"[", "]"}, {"（", "）"}}};

std::string Lower(std::string_view text) {
  std::string lower(text);
  // Only the bytes A to Z change. The bytes of a multi-byte UTF-8 character are all above that
  // range, so Chinese names pass through intact.
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The bracketed parts of a name ("(m)", "[km]", "（米）") cut out, or their contents alone. The last
// close of each kind tells whether an opening bracket is closed, so one pass reads any header.
std::string WithoutBrackets(std::string_view name, std::vector<std::string>* contents = nullptr) {
  std::array<std::size_t, kBrackets.size()> lastClose{};
  for (std::size_t b = 0; b < kBrackets.size(); ++b) lastClose[b] = name.rfind(kBrackets[b].second);
  std::string bare;
  std::size_t i = 0;
  while (i < name.size()) {
    bool cut = false;
    for (std::size_t b = 0; b < kBrackets.size(); ++b) {
      const auto& [open, close] = kBrackets[b];
      if (!name.substr(i).starts_with(open)) continue;
      // An opening bracket with no close after it is kept as ordinary text. Past this test the
      // find below cannot fail, because a close is known to lie at or after the same position.
      if (lastClose[b] == std::string_view::npos || lastClose[b] < i + open.size()) continue;
      const std::size_t end = name.find(close, i + open.size());
      if (contents) contents->emplace_back(Trimmed(name.substr(i + open.size(), end - i - open.size())));
      // The blank keeps the text on both sides apart as two words: "a(m)b" becomes "a b". For
      // "distance (m)" the content is "m" and reading goes on after the close.
      bare += ' ';
      i = end + close.size();
      cut = true;
      break;
    }
    if (!cut) bare += name[i++];
  }
  return bare;
}

// The words of a name: split at blanks, "_" and "/".
std::vector<std::string> Words(std::string_view name) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : name) {
    if (c == ' ' || c == '\t' || c == '_' || c == '/') {
      if (!word.empty()) words.push_back(std::move(word));
      // The word was moved from, so it is cleared to a known empty state before it is filled
      // again; runs of separators give no empty words.
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

// A name as it is compared: brackets cut out, blanks around dropped, ASCII letters in lower case.
std::string Bare(std::string_view name) { return Lower(Trimmed(WithoutBrackets(name))); }

bool IsPosition(const std::string& column) {
  // At most six digits count as a position, so stoul in Resolve cannot overflow. A longer run of
  // digits is looked up as a name.
  return !column.empty() && column.size() < 7 && column.find_first_not_of("0123456789") == std::string::npos;
}

struct Resolved {
  std::optional<std::size_t> index;
  std::optional<TableProblem> problem;
};

// Turns one chosen column into an index from 0, or a problem. A position needs no header, a name
// does.
Resolved Resolve(const std::string& column, const TableShape& shape) {
  const auto problem = [](int line, std::string_view text, std::string message) {
    return Resolved{std::nullopt, TableProblem{TableProblemKind::kNoSuchColumn, TableValue::kRow, line,
                                               Excerpt(text), message}};
  };
  if (IsPosition(column)) {
    const std::size_t position = std::stoul(column);
    // The larger of the two widths is the limit, so a column that only the header or only the rows
    // have can still be chosen by number.
    if (position == 0 || position > std::max(shape.width, shape.headerFields.size()))
      return problem(0, "", TableNoColumnNumber(position));
    return {position - 1, std::nullopt};
  }
  if (!shape.header) return problem(0, "", TableNoHeader(column));
  const std::string wanted = Lower(Trimmed(column));
  // The first pass compares whole names and the second drops the brackets. With headers "distance
  // (km)" and "distance (m)", the choice "distance (m)" finds the second one, while plain
  // "distance" finds the first, as the leftmost match wins.
  for (const bool bare : {false, true}) {
    for (std::size_t i = 0; i < shape.headerFields.size(); ++i) {
      const std::string& field = shape.headerFields[i];
      if ((bare ? Bare(field) : Lower(Trimmed(field))) == (bare ? Bare(column) : wanted))
        return {i, std::nullopt};
    }
  }
  return problem(shape.header->line, shape.header->text, TableNoSuchColumn(column));
}

ColumnsOrProblem WithUnit(ColumnChoice choice, const TableShape& shape) {
  // A column beyond the header's names has no name to take a unit from and stays kNotNamed.
  if (choice.distance < shape.headerFields.size())
    choice.unit = UnitOfName(shape.headerFields[choice.distance]);
  return {choice, std::nullopt};
}

ColumnsOrProblem Problem(const TableRecord& record, std::string message) {
  return {{},
          TableProblem{TableProblemKind::kColumnsNotChosen, TableValue::kRow, record.line,
                       Excerpt(record.text), std::move(message)}};
}

}  // namespace

// Takes the first basis there is: the user's choice, then the header's names, then the first two
// columns. Both chosen columns must resolve, and to different fields, before a choice is returned.
ColumnsOrProblem ChooseColumns(const TableShape& shape, const std::optional<TableColumns>& chosen) {
  if (chosen) {
    const Resolved distance = Resolve(chosen->distance, shape);
    if (distance.problem) return {{}, distance.problem};
    const Resolved elevation = Resolve(chosen->elevation, shape);
    if (elevation.problem) return {{}, elevation.problem};
    if (*distance.index == *elevation.index)
      return {{}, TableProblem{TableProblemKind::kNoSuchColumn, TableValue::kRow, 0, "", kTableSameColumn}};
    return WithUnit({*distance.index, *elevation.index}, shape);
  }
  if (shape.header) {
    ColumnsOrProblem named = ColumnsByName(shape);
    // Returned whole, because its candidates are needed by ReadRows to test whether the two
    // columns agree.
    if (named.problem) return named;
    ColumnsOrProblem result = WithUnit(named.choice, shape);
    // WithUnit builds a new result from the choice alone, so the notices have to be carried over.
    result.notices = std::move(named.notices);
    return result;
  }
  if (shape.width > 2 && shape.firstWide) return Problem(*shape.firstWide, kTableColumnsNotChosen);
  // The default choice stands: distance in field 0, elevation in field 1, no unit. A table without
  // node rows ends here too.
  return {};
}

std::vector<std::string> JoinUnitFields(std::vector<std::string> fields) {
  std::vector<std::string> joined;
  for (std::string& field : fields) {
    bool unit = false;
    for (const auto& bracket : kBrackets) unit = unit || field.starts_with(bracket.first);
    // A bracketed field with no name before it has nothing to join and stays a field of its own.
    if (unit && !joined.empty()) {
      joined.back() += " " + field;
    } else {
      joined.push_back(std::move(field));
    }
  }
  return joined;
}

DistanceUnit UnitOfName(std::string_view name) {
  std::vector<std::string> contents;
  const std::vector<std::string> words = Words(Lower(WithoutBrackets(name, &contents)));
  // Bracket contents come before the loose words, so they decide first. The words start at 1
  // because the first is the name itself: "chainage_km" gives "km", but a column called just "m"
  // names no unit.
  for (std::size_t i = 1; i < words.size(); ++i) contents.push_back(words[i]);
  for (const std::string& content : contents) {
    const std::string unit = Lower(content);
    if (unit == "km" || unit == "公里" || unit == "千米") return DistanceUnit::kKilometres;
    if (unit == "m" || unit == "米") return DistanceUnit::kMetres;
  }
  // Written on to the name, "距离米": not centimetres (厘米) or millimetres (毫米).
  const std::string bare = Bare(name);
  // Kilometres are tested first, because "千米" also ends in "米" and would otherwise be taken for
  // metres.
  if (bare.ends_with("公里") || bare.ends_with("千米")) return DistanceUnit::kKilometres;
  if (bare.ends_with("米") && !bare.ends_with("厘米") && !bare.ends_with("毫米") && !bare.ends_with("分米"))
    return DistanceUnit::kMetres;
  return DistanceUnit::kNotNamed;
}

std::string ComparedName(std::string_view name) { return Bare(name); }

}  // namespace quelvar
