#pragma once

#include <string>
#include <string_view>

#include "core/extended.h"

namespace quelvar {

struct TextValue {
  Extended value;
  bool wellFormed = false;
};

// The parts of a number text as TextToReal reads it: leading blanks, an optional sign, digits, an
// optional point and digits, an optional exponent. For a malformed text the digits are those read
// before the scan stopped ("2.75," -> "2" and "75").
struct NumberParts {
  bool negative = false;
  std::string_view integerDigits;
  std::string_view fractionDigits;
  long long exponent = 0;  // as written, its magnitude capped at about 10^9
  bool wellFormed = false;
};
NumberParts ScanNumberText(std::string_view text);

// Reads a decimal number: leading blanks, an optional sign, digits, an optional point and
// digits, an optional exponent. Accumulates the digits as one whole number and scales it once.
//   "1.5e2" -> 150      ".5" -> 0.5      "." -> 0      "e5" -> 0
//   "12,5"  -> malformed, value 12 (the digits read so far, without point, exponent or sign)
//   "-"     -> malformed, value 0
TextValue TextToReal(std::string_view text);

// v * 10^k, one extended rounding per table factor; k >= 5120 gives infinity, k <= -5120 gives 0.
Extended ScalePow10(Extended v, long long k);

// Fixed-point text of value, padded on the left with blanks to width (a longer text is not cut):
//   (12.5, 8, 2) -> "   12.50"    (0.125, 8, 2) -> "    0.13"    (9.999, 6, 2) -> " 10.00"
// From 2^120 on, scientific: (1.4e36, 8, 2) -> " 1.4E+0036".
std::string FormatFixed(Extended value, int width, int decimals);

}  // namespace quelvar
