#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quelvar {

// The number a table's field holds, as a node file's number text, or nothing when the field is no
// number. Blanks around it are dropped; the mantissa needs a digit ("." and "e5" are no numbers in a
// table); with `commaDecimals` a single comma in a text without a point is its decimal point.
//   "12.5" -> "12.5"    " -3 " -> "-3"    "1.5e2" -> "1.5e2"    "12,5" -> "12.5" (commaDecimals)
//   "1,234.5", "abc", "", "." -> nothing
std::optional<std::string> TableNumberText(std::string_view field, bool commaDecimals);

}  // namespace quelvar
