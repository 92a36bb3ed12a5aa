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

struct TableOptions {
  std::optional<Separator> separator;   // detected when not given
  std::optional<TableColumns> columns;  // from the header, or the table's two columns, when not given
};

struct TableNode {
  int line = 0;          // the table's line
  std::string distance;  // the number texts as the table writes them, a decimal comma made a point
  std::string elevation;
  Real48 x;  // as the node file's reader stores them
  Real48 h;
};

inline constexpr std::size_t kMostTableProblems = 20;  // a wrong file is not listed line by line

struct TableRead {
  std::vector<TableNode> nodes;        // all of them, or none when there are problems
  std::vector<TableProblem> problems;  // in the order of the lines, the first kMostTableProblems
  DistanceUnit unit = DistanceUnit::kNotNamed;
  Separator separator = Separator::kBlanks;
  TableEncoding encoding = TableEncoding::kUtf8;
  int headerLine = 0;  // 0 when the table has no header
};

// The nodes of a table, or its problems. Without a given separator, the one standing in most
// records (tab, then ";", then ",") separates when it stands in more than half of them, otherwise
// blanks do; a table that fails with commas but reads with blanks has decimal commas ("1,5 101,75").
// The first record is a header when none of its fields is a number. Blank rows, rows of empty fields
// and "#" comment lines are skipped.
TableRead ReadTable(std::string_view bytes, const TableOptions& options = {});

// The same for a file; a file that cannot be read throws its Failure ("File not found").
TableRead ReadTableFile(const std::string& name, const TableOptions& options = {});

}  // namespace quelvar
