#pragma once

#include <string>
#include <vector>

#include "core/workbook_sheets.h"

namespace quelvar {

// The geo module's second entry point: a workbook's sheets or a GIS data set's attribute tables as
// rows of cells (geo/workbook_reader.h), for the calculator's --import and the window's tables, so
// that neither maps GDAL until such a file is imported. Fills `sheets` (only the one named `only`
// when it is not empty) and returns true, or sets `failure` to the reason and returns false.
inline constexpr const char* kWorkbookEntryPoint = "quelvar_geo_read_workbook_v1";
using WorkbookEntryPoint = bool (*)(const char* path, const char* only, std::vector<WorkbookSheet>* sheets,
                                    std::string* failure);

}  // namespace quelvar

extern "C" bool quelvar_geo_read_workbook_v1(const char* path, const char* only,
                                             std::vector<quelvar::WorkbookSheet>* sheets,
                                             std::string* failure);
