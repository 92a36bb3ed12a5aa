#pragma once

#include <string>
#include <vector>

#include "core/workbook_sheets.h"

namespace quelvar::geo {

// The shortest decimal, in plain notation, that reads back as the same double: a workbook's number
// as a person saw it typed (6.88, not 6.8799999999999999).
std::string ShortestDecimal(double value);

// A cell's text as the table's rules read it: a number written by a machine ("6.8799999999999999",
// "1.2E-3") with more digits than a double tells apart, or in exponent form, becomes its
// ShortestDecimal; anything else (a text cell's "1.000" too) stays as the sheet holds it.
std::string CellText(const std::string& stored);

// The sheets of a workbook (.xlsx, .xls, .ods: every row a row of cells, none taken as the header
// by GDAL, so that the table's rules find it) or the attribute tables of a GIS data set's layers
// (.gpkg, .dbf, a .csv with .csvt: the field names the first row, numbers as stored). Only the one
// named `only` when given. Throws Failure when the file is not one GDAL reads as its extension says,
// or has no such sheet.
std::vector<WorkbookSheet> ReadWorkbook(const std::string& path, const std::string& only);

}  // namespace quelvar::geo
