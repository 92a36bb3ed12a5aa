#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/table_layout.h"
#include "core/table_number_style.h"

namespace quelvar {

// How one column's fields become node texts.
struct ColumnRule {
  DecimalMark mark = DecimalMark::kPoint;
  bool chainages = false;  // "K1+210.75" as metres (the distance column)
  int shift = 0;           // times 10^shift, for --to-unit
  int places = 2;          // the grid's decimals: float noise is taken as a decimal with these
};

struct FieldText {
  std::optional<std::string> text;  // nothing: no number
  bool nearDecimal = false;         // float noise, taken as the decimal it stands for
};
FieldText NodeTextOf(const std::string& field, const ColumnRule& rule);

// What the fields of every column of the rows of nodes say of their decimal mark.
struct RowMarks {
  std::vector<ColumnMarks> columns;
  std::optional<DecimalMark> told;  // the mark columns tell, when those that tell one agree
};
RowMarks MarksOfRows(const std::vector<TableRow>& rows, std::size_t first, std::size_t end);

// A column's decimal mark: the given one; else the one its fields allow; else, where they allow
// both and some field reads as two numbers, the one the other columns tell, or a kTwoReadings
// problem naming that field's line and both readings.
struct MarkOrProblem {
  NumberStyle style;
  std::optional<TableProblem> problem;
};
MarkOrProblem MarkOfColumn(const RowMarks& marks, std::size_t column, const std::vector<TableRow>& rows,
                           std::size_t first, std::optional<DecimalMark> given);

}  // namespace quelvar
