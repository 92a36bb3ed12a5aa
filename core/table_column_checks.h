#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/table_columns.h"
#include "core/table_layout.h"
#include "core/table_values.h"

namespace quelvar {

// Up to the last field that holds anything: a spreadsheet pads short rows with empty fields.
std::size_t FilledWidth(const std::vector<std::string>& fields);

// Whether the distance column is one of chainages: every number of it "K1+210.75" (metres, whatever
// a header says). A column mixing them with plain numbers reads neither as chainages: those fail.
bool Chainages(const std::vector<TableRow>& rows, const TableLayout& layout, std::size_t column);

// Whether two columns hold the same distances in every row of nodes ("K1+210.75" and "1210.75").
bool SameDistances(const std::vector<TableRow>& rows, const TableLayout& layout, const RowMarks& marks,
                   const std::vector<std::size_t>& columns, std::optional<DecimalMark> given);

// R's write.table writes row names without a name: a header one field short of rows whose first
// field counts them from 1. The header's names are then those of the columns after the first.
bool RowNames(const std::vector<TableRow>& rows, const TableLayout& layout, const TableShape& shape);

}  // namespace quelvar
