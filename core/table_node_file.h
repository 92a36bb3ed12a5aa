#pragma once

#include <string>
#include <vector>

#include "core/row_table.h"
#include "core/table_import.h"
#include "core/table_problem.h"

namespace quelvar {

// How numbers the grid would not show as the table writes them are written to the node file.
enum class TableRounding {
  kExact,   // refused: the node file holds the table's numbers exactly or not at all
  kToGrid,  // every number written as the grid shows it (2 decimals for distances, 3 for elevations)
};

// A table's nodes as the node file's rows, node i in row i + 1: the table's own number texts, or
// with kToGrid the grid's texts without their leading blanks.
struct ImportedNodes {
  RowTable rows;
  int lastRow = 0;
  // kExact: the numbers the grid would show otherwise than the table writes them (more decimals
  // than it shows), kShownOtherwise problems naming their lines, the first kMostTableProblems.
  std::vector<TableProblem> shownOtherwise;
};
ImportedNodes ImportNodes(const std::vector<TableNode>& nodes, TableRounding rounding);

// Writes the rows as the node file `name` through SaveNodeFile: the same atomic save, and the same
// refusal of rows that would not load back ("Row 2: the distance step from the row before is too
// large"). Numbers the grid would show otherwise fail the import (TableFailure) before anything is
// written.
void SaveImportedNodes(const std::string& name, const ImportedNodes& imported);

// Both in one.
void SaveImportedNodeFile(const std::string& name, const std::vector<TableNode>& nodes,
                          TableRounding rounding);

}  // namespace quelvar
