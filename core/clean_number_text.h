#pragma once

#include <string>

namespace quelvar {

// Keeps, in order, the characters of text that can belong to a decimal number and drops the
// rest; never rejects. GB2312 bytes. A text ending in a double-byte character is left alone.
//   "1.2.3" -> "1.23"    "--1" -> "-1"    "-.5" -> "-0.5"    " 1 2" -> " 12"    "1-2" -> "1-2"
// Not idempotent: ". 5" -> "0. 5" -> "0.5" (the blank came before any digit on the first pass).
std::string CleanNumberText(const std::string& text);

}  // namespace quelvar
