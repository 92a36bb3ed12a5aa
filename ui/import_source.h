#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/table_import.h"
#include "core/workbook_sheets.h"

namespace quelvar {

// A table the window imports: a text table, or a workbook's (GIS data set's) sheet whose cells the
// geo module reads, loaded only now so that the window's start never maps GDAL. Read again with the
// options the column chooser gives, it reads the same sheet.
class ImportSource {
 public:
  // A workbook's sheets are read here; throws Failure (in the window's words) when they cannot be.
  explicit ImportSource(const std::string& path);

  // The table's read with these options: the first one of a workbook takes the first sheet that holds
  // a profile (core/workbook_sheets.h), and later ones read that sheet. Throws Failure when no sheet
  // holds a number.
  TableRead Read(const TableOptions& options);

  // The sheet taken, "" for a text table; whether it is a spreadsheet's sheet or a GIS layer.
  const std::string& Sheet() const { return sheet_; }
  bool Spreadsheet() const { return spreadsheet_; }

 private:
  std::string path_;
  bool workbook_ = false;
  bool spreadsheet_ = false;
  std::vector<WorkbookSheet> sheets_;
  std::optional<std::size_t> taken_;
  std::string sheet_;
};

}  // namespace quelvar
