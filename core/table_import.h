#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/real48.h"
#include "core/table_columns.h"
#include "core/table_problem.h"
#include "core/table_text.h"

namespace quelvar {

// Reading a profile from a table: a spreadsheet's CSV, a GIS profile export, a survey instrument's
// TSV. Rows of nodes, one per record, optionally under a header line whose names pick the columns.

// The decimal mark a table's numbers use; the other of "." and "," then groups digits.
enum class DecimalMark { kPoint, kComma };

struct TableOptions {
  std::optional<Separator> separator;   // detected when not given
  std::optional<TableColumns> columns;  // from the header, or the table's two columns, when not given
  std::optional<DecimalMark> decimal = std::nullopt;  // decided from the table's numbers when not given
  std::optional<DistanceUnit> toUnit = std::nullopt;  // distances converted to it, exactly in decimal
  std::optional<DistanceUnit> unit = std::nullopt;    // the distances' unit over what the header says
  int firstLine = 0;  // the line of the first row of nodes, the rows above it titles and the header; 0: found
};

struct TableNode {
  int line = 0;          // the table's line
  std::string distance;  // the number texts as the table writes them, a decimal comma made a point
  std::string elevation;
  Real48 x;  // as the node file's reader stores them
  Real48 h;
};

inline constexpr std::size_t kMostTableProblems = 20;  // a wrong file is not listed line by line
inline constexpr std::size_t kFirstRowsKept = 20;      // TableRead::firstRows

// One row of a table already split into cells, as a workbook's sheet gives them.
struct TableCellRecord {
  int line = 0;                    // the row's number, from 1
  std::vector<std::string> cells;  // UTF-8 texts, as the sheet shows them
};

// How a column writes its numbers.
enum class DigitGrouping { kNone, kComma, kPoint, kSpace };
struct NumberStyle {
  DecimalMark decimal = DecimalMark::kPoint;
  DigitGrouping grouping = DigitGrouping::kNone;
};

// A column the import took.
struct ChosenColumn {
  std::size_t index = 0;  // from 0
  std::string name;       // the header's name, empty without a header
  NumberStyle style;
};

struct TableRead {
  std::vector<TableNode> nodes;        // all of them, or none when there are problems
  std::vector<TableProblem> problems;  // in the order of the lines, the first kMostTableProblems
  DistanceUnit unit = DistanceUnit::kNotNamed;
  Separator separator = Separator::kBlanks;
  TableEncoding encoding = TableEncoding::kUtf8;
  int headerLine = 0;  // 0 when the table has no header
  ChosenColumn distance;
  ChosenColumn elevation;
  // What the import chose where it had to choose, and the rows it skipped: for the user to see
  // before the numbers are used. First the summary (kColumns, kNumberStyle, kUnit, kRows; given only
  // with nodes), then the others in the order of their lines.
  std::vector<TableNotice> notices;
  // The table's first kFirstRowsKept rows as cells (after the separator's choice), whatever came
  // of them: for a column chooser when ColumnsUndecided.
  std::vector<TableCellRecord> firstRows;
};

// Whether the table is refused only because its columns could not be decided (no recognised names,
// two candidates for one, map coordinates without distances): a person may choose them.
bool ColumnsUndecided(const TableRead& read);

// The nodes of a table, or its problems. A file of another kind (a PDF, an image, a workbook) is
// refused as no table (kNotATable). Without a given separator, a first line "sep=;" names it, else
// the one standing in most records (tab, then ";", then ",") separates when it stands in more than
// half of them, otherwise blanks do; a table that fails with commas but reads with blanks has
// decimal commas ("1,5 101,75"). The header is the last row without a number above the first row
// that has one (table_layout.h: title, unit and total rows are skipped); its names choose the columns
// (table_roles.h). Each column's decimal mark is decided from all of its numbers and, where they read
// two ways ("1,181"), from the table's other columns, else the number is refused (kTwoReadings);
// chainages are metres, float noise is the decimal it stands for (table_number_fix.h). Blank rows,
// rows of empty fields and "#" comment lines are skipped.
TableRead ReadTable(std::string_view bytes, const TableOptions& options = {});

// The same for a file; a file that cannot be read throws its Failure ("File not found").
TableRead ReadTableFile(const std::string& name, const TableOptions& options = {});

// The same rules for rows already split into cells (a workbook's sheet): the header, the columns,
// the numbers' style, the rows skipped. TableRead::separator and encoding keep their defaults.
TableRead ReadTableCells(const std::vector<TableCellRecord>& records, const TableOptions& options = {});

}  // namespace quelvar
