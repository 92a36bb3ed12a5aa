/*
 * Compares two number texts exactly by reducing each to a sign, significant digits and a power of
 * ten. No binary conversion takes part, so no rounding can make different numbers look equal.
 */
#include "core/decimal_value.h"

#include <optional>
#include <string>

#include "core/number_text.h"

namespace quelvar {
namespace {

// value = (-1)^negative * digits * 10^exponent, digits without leading or trailing zeros; zero has
// no digits and no sign.
struct ExactDecimal {
  bool negative = false;
  std::string digits;
  long long exponent = 0;
  // Comparing field by field is enough because equal numbers reduce to the same form.
  friend bool operator==(const ExactDecimal&, const ExactDecimal&) = default;
};

std::optional<ExactDecimal> ExactDecimalOf(std::string_view text) {
  const NumberParts parts = ScanNumberText(text);
  if (!parts.wellFormed) return std::nullopt;
  std::string digits = std::string(parts.integerDigits) + std::string(parts.fractionDigits);
  // "150.00" starts as 15000 with exponent -2 and ends as 15 with exponent 1, just as "1.5e2"
  // does.
  long long exponent = parts.exponent - static_cast<long long>(parts.fractionDigits.size());
  const std::size_t first = digits.find_first_not_of('0');
  // Zero returns here without its sign, and the loop below can rely on a nonzero digit to stop at.
  if (first == std::string::npos) return ExactDecimal{};
  digits.erase(0, first);
  while (digits.back() == '0') {
    digits.pop_back();
    ++exponent;
  }
  return ExactDecimal{parts.negative, digits, exponent};
}

}  // namespace

bool SameDecimalValue(std::string_view a, std::string_view b) {
  const std::optional<ExactDecimal> x = ExactDecimalOf(a);
  const std::optional<ExactDecimal> y = ExactDecimalOf(b);
  return x && y && *x == *y;
}

}  // namespace quelvar
