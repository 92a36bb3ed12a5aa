// Any bytes as a table: the reader never crashes or reads out of bounds; it gives nodes or problems,
// never both and never neither, at most 1001 nodes and 20 problems, in the order of their lines; each
// node's texts are numbers that store as its values; and its node file, with the table's own numbers
// or rounded to the grid, is accepted by the writer (but for a step between two distances beyond the
// 6-byte store) and loads again, with the table's own numbers showing as the table's load showed them.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/failure.h"
#include "core/node_file.h"
#include "core/number_text.h"
#include "core/table_node_file.h"
#include "core/table_number.h"

namespace {

using namespace quelvar;

void Check(bool condition) {
  if (!condition) std::abort();
}

// The node file of the imported nodes, loaded again; false when the writer refuses it for a step
// between two distances beyond the 6-byte store, the one refusal a table's numbers can still meet.
bool LoadsAgain(const ImportedNodes& imported, ProfileStore& store, RowTable& rows) {
  std::string content;
  try {
    content = NodeFileText(imported.rows, imported.lastRow);
  } catch (const Failure& failure) {
    Check(std::string_view(failure.what()).ends_with(std::string(kDistanceStep) + " " + kTooLarge));
    return false;
  }
  LoadNodeText(content, store, rows);
  Check(store.NodeCount == imported.lastRow);
  return true;
}

void CheckRead(const TableRead& read, std::size_t size) {
  Check(read.problems.empty() != read.nodes.empty());
  Check(read.nodes.size() <= static_cast<std::size_t>(kProfileCapacity));
  Check(read.problems.size() <= kMostTableProblems);
  int line = 0;
  for (const TableProblem& problem : read.problems) {
    Check(problem.line >= line && static_cast<std::size_t>(problem.line) <= size + 1);
    Check(problem.text.size() <= 80 && !problem.message.empty());
    line = problem.line;
  }
  line = 0;
  for (const TableNode& node : read.nodes) {
    Check(node.line > line);
    line = node.line;
    Check(TableNumberText(node.distance, false) == node.distance);
    Check(TableNumberText(node.elevation, false) == node.elevation);
    Check(Store(TextToReal(node.distance).value) == node.x);
    Check(Store(TextToReal(node.elevation).value) == node.h);
  }
  if (read.nodes.empty()) return;
  Check(read.notices.size() >= 4);  // the columns, the numbers, the unit and the rows are always said

  ProfileStore rounded;
  RowTable roundedRows;
  if (!LoadsAgain(ImportNodes(read.nodes, TableRounding::kToGrid), rounded, roundedRows)) return;
  const ImportedNodes exactNodes = ImportNodes(read.nodes, TableRounding::kExact);
  if (!exactNodes.shownOtherwise.empty()) return;
  ProfileStore exact;
  RowTable exactRows;
  Check(LoadsAgain(exactNodes, exact, exactRows));
  for (std::size_t i = 0; i < read.nodes.size(); ++i) {
    // The node file shows the table's numbers, as the table's own load showed them.
    const int row = static_cast<int>(i) + 1;
    Check(exactRows.Cell(1, row) == FormatFixed(read.nodes[i].x.ToExtended(), 8, 2));
    Check(exactRows.Cell(2, row) == FormatFixed(read.nodes[i].h.ToExtended(), 8, 3));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckRead(ReadTable(bytes), size);
  // And with a given separator, which the detection would not always choose.
  constexpr Separator kSeparators[] = {Separator::kComma, Separator::kSemicolon, Separator::kTab,
                                       Separator::kBlanks};
  TableOptions given;
  given.separator = kSeparators[size % 4];
  CheckRead(ReadTable(bytes, given), size);
  // And as a sheet's cells (rows at line ends, cells at tabs), with a decimal mark and a unit given.
  std::vector<TableCellRecord> sheet(1, {1, {""}});
  for (const char c : bytes) {
    if (c == '\n') {
      sheet.push_back({sheet.back().line + 1, {""}});
    } else if (c == '\t') {
      sheet.back().cells.emplace_back();
    } else {
      sheet.back().cells.back() += c;
    }
  }
  TableOptions cells;
  cells.decimal = size % 2 ? DecimalMark::kPoint : DecimalMark::kComma;
  if (size % 3 == 0) cells.toUnit = DistanceUnit::kMetres;
  CheckRead(ReadTableCells(sheet, cells), size);
  return 0;
}
