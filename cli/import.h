#pragma once

#include <ostream>
#include <string>

#include "cli/options.h"
#include "core/table_node_file.h"

namespace quelvar {

// quelvar-calc --import: writes a table (CSV, TSV, a GIS or survey export) as a node file, by default
// beside it with the same stem and ".txt" (a workbook: WriteWorkbookImport), and prints "NODEFILE<TAB>N
// nodes" (and the unit the header gives the distances). Throws the table's problems (TableFailure) or the
// file's failure before anything is written; an existing node file is replaced only with --force, and never
// when it is the table itself. Without --force the node file is created new (NodeFileExists, even for one
// made since the look); a failed write is thrown under the node file's name (WriteFailure).
void WriteImport(const std::string& table, const Options& options, std::ostream& out);

// A table's nodes ready to be written to its node file.
struct ImportedTable {
  std::string nodeFile;
  ImportedNodes nodes;
};

// Refuses what WriteImport refuses (numbers the grid would show otherwise, an existing node file, the
// table itself) before anything is written.
ImportedTable PrepareImport(const std::string& table, const TableRead& read, const std::string& nodeFile,
                            const Options& options);

// Writes the node file and prints its line, "NODEFILE<TAB>N nodes", the unit and `suffix`, then the
// read's notes as TABLE:LINE: note: MESSAGE lines.
// Refuses a node file the run has written already, for another table or sheet.
void SaveImport(const std::string& table, const ImportedTable& import, const TableRead& read,
                const Options& options, std::ostream& out, const std::string& suffix = "");

// The node file written for a table without --out: "reach/survey.csv" -> "reach/survey.txt".
std::string NodeFileBeside(const std::string& table);

// The node file written for a table: --out's, else NodeFileBeside.
std::string NodeFileOf(const std::string& table, const Options& options);

}  // namespace quelvar
