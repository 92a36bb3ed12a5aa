#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quelvar {

// A chainage (桩号) as metres: a km part, "+", three digits of metres and their decimals.
//   "K1+210.75" -> "1210.75"    "1+210.75" -> "1210.75"    "k0+005" -> "5"    "1+5", "1e+5" -> nothing
std::optional<std::string> ChainageMetres(std::string_view field);

// A number text with more than `places` decimals, within a relative 1e-12 of the decimal with
// `places` decimals nearest it (binary float noise a spreadsheet or pandas wrote): that decimal.
//   ("12.040000000000001", 2) -> "12.04"    ("6.8800000000000000001", 3) -> "6.88"
//   ("12.041", 2), ("12.04", 2), ("1.2e1", 2), ("0.0000000000000001", 2) -> nothing
std::optional<std::string> NearDecimal(const std::string& text, int places);

// A number text times 10^shift, exactly, in decimal:  ("0.125", 3) -> "125"   ("1500.00", -3) -> "1.5"
std::string ShiftedDecimal(const std::string& text, int shift);

}  // namespace quelvar
