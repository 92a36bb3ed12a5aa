#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/table_import.h"

namespace quelvar {

// A field's number under each decimal mark, as a node file's number text (a point, no grouping), or
// nothing where that mark gives no number. With "." the decimal mark, "," and spaces (blank,
// no-break, narrow no-break) group digits in threes; with ",", "." and spaces do.
//   "1,180.500" -> point 1180.500        "1.180,500" -> comma 1180.500     "1 180,500" -> comma 1180.500
//   "1,181"     -> point 1181, comma 1.181 (two readings)                  "12,5"      -> comma 12.5
//   "0.000"     -> point 0.000 (a group never starts with a lone 0)       "7"         -> both 7
struct NumberReadings {
  std::optional<std::string> point;
  std::optional<std::string> comma;
  DigitGrouping pointGrouping = DigitGrouping::kNone;  // how the point reading groups the digits
  DigitGrouping commaGrouping = DigitGrouping::kNone;
  bool Any() const { return point || comma; }
  bool Two() const { return point && comma && *point != *comma; }
};
NumberReadings ReadingsOf(std::string_view field);

// The reading under a mark.
inline const std::optional<std::string>& ReadingUnder(const NumberReadings& readings, DecimalMark mark) {
  return mark == DecimalMark::kPoint ? readings.point : readings.comma;
}

// What a column's cells say of its decimal mark.
struct ColumnMarks {
  bool point = true;  // every number of the column reads with "." the decimal mark
  bool comma = true;
  std::optional<std::size_t> twoReadings;              // the first cell that reads as two different numbers
  DigitGrouping pointGrouping = DigitGrouping::kNone;  // the first grouping seen under each mark
  DigitGrouping commaGrouping = DigitGrouping::kNone;
  bool Tells() const { return point != comma; }
  DigitGrouping GroupingUnder(DecimalMark mark) const {
    return mark == DecimalMark::kPoint ? pointGrouping : commaGrouping;
  }
};
// Adds the readings of the column's cell of the index-th row of nodes.
void AddCell(ColumnMarks& marks, const NumberReadings& cell, std::size_t index);

}  // namespace quelvar
