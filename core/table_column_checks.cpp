// What a table's columns hold, for the choice of the columns and of the distances' unit.
#include "core/table_column_checks.h"

#include "core/table_number_fix.h"
#include "core/table_texts.h"

namespace quelvar {

using Row = TableRow;

std::size_t FilledWidth(const std::vector<std::string>& fields) {
  // Empty fields between filled ones still count: {"a", "", "b", ""} has width 3.
  std::size_t width = fields.size();
  while (width > 0 && fields[width - 1].empty()) --width;
  return width;
}

bool Chainages(const std::vector<Row>& rows, const TableLayout& layout, std::size_t column) {
  // Empty fields are passed over, so this stays false for a column with nothing in it, which then
  // does not count as chainages.
  bool any = false;
  for (std::size_t r = layout.first; r < layout.end; ++r) {
    if (column >= rows[r].fields.size() || rows[r].fields[column].empty()) continue;
    if (!ChainageMetres(rows[r].fields[column])) return false;
    any = true;
  }
  return any;
}

bool SameDistances(const std::vector<Row>& rows, const TableLayout& layout, const RowMarks& marks,
                   const std::vector<std::size_t>& columns, std::optional<DecimalMark> given) {
  std::vector<ColumnRule> rules;
  for (const std::size_t c : columns) {
    const MarkOrProblem mark = MarkOfColumn(marks, c, rows, layout.first, given);
    if (mark.problem) return false;
    // Each column keeps its own decimal mark, but all are read with chainages allowed and to the
    // same places, so that the texts can be compared as equal strings.
    rules.push_back({mark.style.decimal, true, 0, kDistancePlaces});
  }
  for (std::size_t r = layout.first; r < layout.end; ++r) {
    std::optional<std::string> first;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const std::size_t c = columns[i];
      const FieldText text = NodeTextOf(c < rows[r].fields.size() ? rows[r].fields[c] : "", rules[i]);
      if (!text.text) return false;
      const std::string same = ShiftedDecimal(*text.text, 0);
      if (first && *first != same) return false;
      first = same;
    }
  }
  return layout.end > layout.first;
}

bool RowNames(const std::vector<Row>& rows, const TableLayout& layout, const TableShape& shape) {
  // A header of 2 filled names fits only rows 3 wide. The width is then at least 1, so a row that
  // passes the width test below has a fields[0] to read.
  if (!shape.header || FilledWidth(shape.headerFields) + 1 != shape.width) return false;
  for (std::size_t r = layout.first; r < layout.end; ++r) {
    // The numbers must run without a gap: with the first node row at index 5, the row at index 7
    // must start with "3".
    if (FilledWidth(rows[r].fields) != shape.width ||
        rows[r].fields[0] != std::to_string(r - layout.first + 1))
      return false;
  }
  return layout.end > layout.first;
}

}  // namespace quelvar
