#pragma once

#include <optional>
#include <vector>

#include "core/table_import.h"
#include "core/table_text.h"

namespace quelvar {

// Which separator a table's records use, where no option names it.

// The separator standing in most records, when that is more than half of them; blanks otherwise. A
// record whose quote is not closed says nothing.
Separator MostUsedSeparator(const std::vector<TableRecord>& records);

// Excel's first line "sep=;" names the separator; it is no row of the table. Where the first record
// is one, it is taken out of the records and, unless one was given, sets options.separator; returns
// the separator it names.
std::optional<Separator> TakeSeparatorLine(std::vector<TableRecord>& records, TableOptions& options);

}  // namespace quelvar
