#pragma once

#include <string>
#include <vector>

#include "core/table_import.h"

namespace quelvar {

// Workbooks (.xlsx, .xls, .ods) and the attribute tables of GIS data (.gpkg, .dbf, a .csv typed by a
// .csvt beside it), read as rows of cells by the geo module and then by the table's own rules.

// One sheet of a workbook, or one layer's attribute table (its field names the first row).
struct WorkbookSheet {
  std::string name;
  std::vector<TableCellRecord> rows;  // a sheet's line numbers are its row numbers
};

// Whether a file is read as a workbook or a GIS table, by its extension in any case: .xlsx, .xls,
// .ods, .gpkg, .dbf, and .csv where a .csvt of the same stem stands beside it.
bool IsWorkbookFile(const std::string& path);

// Whether the sheets are spreadsheets' (a sheet) or GIS layers' (a layer), for the texts.
bool IsSpreadsheetFile(const std::string& path);

// A sheet's read, for import.
struct SheetRead {
  std::string sheet;
  TableRead read;
};

// The sheets to import, each read by ReadTableCells: with `all`, every sheet that holds a number
// (a cover sheet of notes is passed over), otherwise the first of them that reads without problems.
// When none does, the one returned is the first whose problems are not only undecided columns (else
// simply the first), for its problems to be reported. Empty when no sheet holds a number.
std::vector<SheetRead> ReadSheets(const std::vector<WorkbookSheet>& sheets, const TableOptions& options,
                                  bool all);

// The node file of one of several sheets: BOOK-SHEET.txt beside the book, the sheet's name made safe
// ("data/book.xlsx", "上游 1" -> "data/book-上游_1.txt").
std::string SheetNodeFile(const std::string& book, const std::string& sheet);

}  // namespace quelvar
