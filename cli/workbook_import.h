#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/options.h"
#include "core/workbook_sheets.h"

namespace quelvar {

// A workbook's sheets or a GIS table's layers as rows of cells, read by the geo module (loaded
// now, so that no other run maps GDAL); only the one named `only` when it is not empty. Throws
// Failure when the module does not load or the file does not read.
std::vector<WorkbookSheet> LoadWorkbook(const std::string& path, const std::string& only);

// --import of a workbook (core/workbook_sheets.h): its sheet (--sheet, or the first that holds a
// profile) written as WriteImport writes a table's nodes, or with --all-sheets each sheet holding
// numbers as BOOK-SHEET.txt beside it; nothing is written unless every sheet taken reads. Prints
// "NODEFILE<TAB>N nodes<TAB>sheet NAME" for each.
void WriteWorkbookImport(const std::string& book, const Options& options, std::ostream& out);

}  // namespace quelvar
