// Where a table's header, its rows of nodes and a survey sheet's other rows are.
#include "core/table_layout.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/table_number_fix.h"
#include "core/table_number_style.h"

namespace quelvar {
namespace {

// Compared with what Plain returns, so entries here and in kTotals need lower-case ASCII letters
// and no brackets, colons or blanks; "(M)" is found as "m".
constexpr std::array<std::string_view, 14> kUnits = {"m",    "km",   "cm", "mm", "米",  "公里", "千米",
                                                     "厘米", "毫米", "‰",  "%",  "m/s", "m2",   "m²"};
constexpr std::array<std::string_view, 6> kTotals = {"合计", "总计", "小计", "total", "sum", "totals"};

// A field without brackets, blanks and a trailing colon, in lower case: "（米）" -> "米", "Total:" ->
// "total".
std::string Plain(const std::string& field) {
  // The full-width marks take several bytes in UTF-8, so they are matched as whole prefixes, not
  // byte by byte.
  static constexpr std::array<std::string_view, 10> kCut = {"(",  ")", "[",  "]", "（",
                                                            "）", ":", "：", " ", "\t"};
  std::string plain;
  for (std::size_t i = 0; i < field.size();) {  // one pass: a long field costs its length
    const auto cut = std::find_if(kCut.begin(), kCut.end(), [&](std::string_view c) {
      return std::string_view(field).substr(i).starts_with(c);
    });
    if (cut != kCut.end()) {
      i += cut->size();
      continue;
    }
    const char c = field[i++];
    plain += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return plain;
}

template <std::size_t N>
bool OneOf(const std::string& plain, const std::array<std::string_view, N>& words) {
  return std::find(words.begin(), words.end(), plain) != words.end();
}

// Empty fields don't count either way, but a row with nothing else is no unit row.
bool IsUnitRow(const std::vector<std::string>& fields) {
  bool any = false;
  for (const std::string& field : fields) {
    if (field.empty()) continue;
    if (!OneOf(Plain(field), kUnits)) return false;
    any = true;
  }
  return any;
}

// The first field that isn't empty decides alone: "", "Total", "350.2" is a total row, "350.2",
// "Total" is not.
bool IsTotalRow(const std::vector<std::string>& fields) {
  for (const std::string& field : fields)
    if (!field.empty()) return OneOf(Plain(field), kTotals);
  return false;
}

TableNotice Skipped(const TableRow& row, const char* what) {
  return {TableNoticeKind::kSkippedRow, row.record.line, Excerpt(row.record.text),
          std::string("skipped ") + what};
}

}  // namespace

bool CouldBeNumber(const std::string& field) { return ReadingsOf(field).Any() || ChainageMetres(field); }

bool HoldsNumber(const std::vector<std::string>& fields) {
  return std::any_of(fields.begin(), fields.end(), CouldBeNumber);
}

DistanceUnit UnitOfUnitField(const std::string& field) {
  const std::string plain = Plain(field);
  if (plain == "m" || plain == "米") return DistanceUnit::kMetres;
  if (plain == "km" || plain == "公里" || plain == "千米") return DistanceUnit::kKilometres;
  return DistanceUnit::kNotNamed;
}

TableLayout LayoutOf(const std::vector<TableRow>& rows, int firstLine) {
  TableLayout layout;
  std::size_t first = 0;
  // A given firstLine is compared with the records' own line numbers, not with indexes into rows.
  // If no row qualifies, first ends at rows.size() and the range of nodes is empty.
  while (first < rows.size() &&
         (firstLine > 0 ? rows[first].record.line < firstLine : !HoldsNumber(rows[first].fields)))
    ++first;
  // Searches upwards from the row just above the nodes. With a title, names, "(m)" and then
  // numbers, first is 3, row 2 is passed over as a unit row and row 1 becomes the header.
  for (std::size_t r = first; r-- > 0;) {
    if (!IsUnitRow(rows[r].fields)) {
      layout.header = r;
      break;
    }
  }
  // Without a header each row above the nodes is a unit row, or the search would have taken it. An
  // empty optional differs from any r, so those rows are still reported as skipped, but unitRow
  // stays unset.
  for (std::size_t r = 0; r < first; ++r) {
    if (layout.header && r < *layout.header) {
      layout.skipped.push_back(Skipped(rows[r], "a title row above the header"));
    } else if (r != layout.header) {
      if (!layout.unitRow && layout.header) layout.unitRow = r;
      layout.skipped.push_back(Skipped(rows[r], "a unit row"));
    }
  }
  // Only total rows at the very end are cut, several if they follow each other; one between nodes
  // stays in the range. The bound keeps end from passing below first.
  std::size_t end = rows.size();
  while (end > first && IsTotalRow(rows[end - 1].fields)) --end;
  for (std::size_t r = end; r < rows.size(); ++r) layout.skipped.push_back(Skipped(rows[r], "a total row"));
  layout.first = first;
  layout.end = end;
  return layout;
}

}  // namespace quelvar
