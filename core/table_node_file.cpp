#include "core/table_node_file.h"

#include <optional>

#include "core/decimal_value.h"
#include "core/failure.h"
#include "core/node_file.h"
#include "core/number_text.h"

namespace quelvar {
namespace {

constexpr int kDistanceDecimals = 2;
constexpr int kElevationDecimals = 3;
constexpr std::size_t kLongestNumber = 64;  // the node file's reader takes no longer run as one number

struct Column {
  const char* what;
  int decimals;
  TableValue value;
};
constexpr Column kX = {kDistance, kDistanceDecimals, TableValue::kX};
constexpr Column kH = {kElevation, kElevationDecimals, TableValue::kH};

struct Number {
  Column column;
  int cell;  // the grid's column
  const std::string& text;
  Real48 value;
};

// Whether `longer` is `shorter` with zeros appended after its point ("101.75" and "101.750", "100" and
// "100.000"): the same decimal number, told without SameDecimalValue's work, which the common table
// number would otherwise take twice.
bool ZerosAppended(std::string_view shorter, std::string_view longer) {
  // Plain decimals only: "13.1e" and "13.1e000" are no such pair.
  for (const char c : longer) {
    if (!(c >= '0' && c <= '9') && c != '.' && c != '-' && c != '+') return false;
  }
  if (!longer.starts_with(shorter)) return false;
  std::string_view rest = longer.substr(shorter.size());
  if (shorter.find('.') == std::string_view::npos) {
    if (rest.empty()) return true;
    if (rest.front() != '.') return false;
    rest.remove_prefix(1);
  }
  for (const char c : rest) {
    if (c != '0') return false;
  }
  return true;
}

bool Same(const std::string& a, const std::string& b) {
  return ZerosAppended(a, b) || ZerosAppended(b, a) || SameDecimalValue(a, b);
}

// What a number is written as: the table's own text where the grid shows it exactly and the node file
// keeps it; the grid's (the same decimal number) where the text is too long to be read as one number,
// or where the writer's trimming of trailing zeros would change it (that trimming is made for the
// grid's texts and would cut "13.1e0" to "13.1e"). Nothing when the grid shows another number.
std::optional<std::string> Written(const std::string& text, Real48 value, int decimals,
                                   TableRounding rounding) {
  const std::string shown = FormatFixed(value.ToExtended(), 8, decimals);
  std::string grid = shown.substr(shown.find_first_not_of(' '));
  if (rounding == TableRounding::kToGrid) return grid;
  if (!Same(text, grid)) return std::nullopt;
  if (text.size() > kLongestNumber) return grid;
  const std::string trimmed = TrimTrailingZeros(text);
  return Same(trimmed, text) ? text : grid;
}

}  // namespace

ImportedNodes ImportNodes(const std::vector<TableNode>& nodes, TableRounding rounding) {
  ImportedNodes imported;
  imported.lastRow = static_cast<int>(nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const TableNode& node = nodes[i];
    const int row = static_cast<int>(i) + 1;
    const Number numbers[] = {{kX, 1, node.distance, node.x}, {kH, 2, node.elevation, node.h}};
    for (const Number& number : numbers) {
      const std::optional<std::string> written =
          Written(number.text, number.value, number.column.decimals, rounding);
      if (written) {
        imported.rows.SetCell(number.cell, row, *written);
      } else if (imported.shownOtherwise.size() < kMostTableProblems) {
        imported.shownOtherwise.push_back({TableProblemKind::kShownOtherwise, number.column.value, node.line,
                                           Excerpt(number.text),
                                           TableShownOtherwise(number.column.what, number.column.decimals)});
        break;  // one problem a row
      }
    }
  }
  return imported;
}

void SaveImportedNodes(const std::string& name, const ImportedNodes& imported) {
  if (!imported.shownOtherwise.empty()) throw TableFailure(imported.shownOtherwise);
  SaveNodeFile(name, imported.rows, imported.lastRow);
}

void SaveImportedNodeFile(const std::string& name, const std::vector<TableNode>& nodes,
                          TableRounding rounding) {
  SaveImportedNodes(name, ImportNodes(nodes, rounding));
}

}  // namespace quelvar
