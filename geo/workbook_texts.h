#pragma once

#include <string>
#include <vector>

#include "geo/geo_texts.h"

// The texts of workbooks and GIS tables read for import. The calculator puts the file in front.
namespace quelvar::geo {

inline std::string NotAWorkbook(const std::string& driver, const std::string& cause) {
  return text::WithCause("not a table: not a file GDAL's " + driver + " driver reads", cause);
}
inline std::string NotAWorkbookKind(const std::string& kind, const std::string& driver) {
  return "not a table: " + kind + ", which GDAL's " + driver + " driver does not read";
}
inline constexpr const char* kNotAWorkbookName =
    "not a table: a workbook or GIS table is named .xlsx, .xls, .ods, .gpkg, .dbf or .csv with a .csvt";
inline std::string NoSuchSheet(bool spreadsheet, const std::string& name,
                               const std::vector<std::string>& sheets) {
  return spreadsheet ? "no sheet named '" + name + "' (its sheets: " + text::Listed(sheets) + ")"
                     : NoSuchLayer(name, sheets);
}

}  // namespace quelvar::geo
