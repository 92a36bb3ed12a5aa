#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/table_columns.h"

namespace quelvar {

// A row of a table: its record (a line of text, or a sheet's cells joined for messages) and fields.
struct TableRow {
  TableRecord record;
  std::vector<std::string> fields;
};

// Where a table's header and rows of nodes are. A survey sheet has title rows above its header, a
// unit row under it ("(m)", "m", "米" and the like only) and a total row at its end (its first
// field 合计, 总计, 小计, Total or Sum).
struct TableLayout {
  std::optional<std::size_t> header;   // the last row above the first number that is no unit row
  std::optional<std::size_t> unitRow;  // the first unit row under the header
  std::size_t first = 0;               // the rows of nodes: [first, end)
  std::size_t end = 0;
  std::vector<TableNotice> skipped;  // the title, unit and total rows, kSkippedRow
};

// The rows of nodes start at the first row that holds a number, or at `firstLine` when it is given.
TableLayout LayoutOf(const std::vector<TableRow>& rows, int firstLine);

// Whether a field could be a number in some style: "1.5", "1,5", "1 180,5", "K1+210".
bool CouldBeNumber(const std::string& field);
bool HoldsNumber(const std::vector<std::string>& fields);

// The unit a unit row's field gives: "(m)", "m", "（米）" -> kMetres; "km", "[公里]" -> kKilometres.
DistanceUnit UnitOfUnitField(const std::string& field);

}  // namespace quelvar
