#pragma once

#include <QStringList>
#include <string>

#include "core/table_import.h"

namespace quelvar {

// What an import chose, in the window's words (import_texts.h), for the loaded profile's notices:
// the sheet or layer (when `sheet` is not empty), the columns, the numbers' style, the unit, the rows
// taken, and each row skipped, bed column chosen, float noise read as a decimal or unit converted.
QStringList ImportNotices(const TableRead& read, const std::string& sheet, bool spreadsheet);

}  // namespace quelvar
