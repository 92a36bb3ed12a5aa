// Number texts that stand for another decimal: chainages, float noise, another unit.
#include "core/table_number_fix.h"

#include <cmath>
#include <cstdlib>

#include "core/number_text.h"

namespace quelvar {
namespace {

// An empty text is refused, so "+210" and "1+210." are no chainages.
bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Sign, digits and a point where it falls, without leading zeros before it or trailing zeros after.
std::string Decimal(bool negative, std::string digits, std::ptrdiff_t point) {
  // The point counts the digits before it and may lie outside them: "5" with point -2 becomes
  // "005" and gives "0.005".
  if (point < 0) {
    digits.insert(0, static_cast<std::size_t>(-point), '0');
    point = 0;
  }
  // A point beyond the last digit is filled up with zeros: "12" with point 4 gives "1200".
  if (static_cast<std::size_t>(point) > digits.size())
    digits.append(static_cast<std::size_t>(point) - digits.size(), '0');
  std::string integer = digits.substr(0, static_cast<std::size_t>(point));
  std::string fraction = digits.substr(static_cast<std::size_t>(point));
  // For digits that are all zeros the search gives npos, so min erases the whole integer part and
  // the next line puts back one "0".
  integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
  if (integer.empty()) integer = "0";
  fraction.erase(fraction.find_last_not_of('0') + 1);
  std::string text = (negative ? "-" : "") + integer;
  if (!fraction.empty()) text += "." + fraction;
  return text;
}

}  // namespace

// Joins the kilometre and metre digits and sets the point three digits after the kilometres:
// "K1+210.5" gives "12105" with point 4, so "1210.5".
std::optional<std::string> ChainageMetres(std::string_view field) {
  while (!field.empty() && (field.front() == ' ' || field.front() == '\t')) field.remove_prefix(1);
  while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) field.remove_suffix(1);
  if (!field.empty() && (field.front() == 'K' || field.front() == 'k')) field.remove_prefix(1);
  const std::size_t plus = field.find('+');
  if (plus == std::string_view::npos) return std::nullopt;
  const std::string_view km = field.substr(0, plus);
  std::string_view metres = field.substr(plus + 1);
  const std::size_t mark = metres.find_first_of(".,");
  const std::string_view whole = metres.substr(0, mark);
  const std::string_view fraction =
      mark == std::string_view::npos ? std::string_view() : metres.substr(mark + 1);
  // Exactly three metre digits are needed, since the digits are joined without padding: "1+21"
  // would otherwise read as 121. Numbers with an exponent such as "1e+210" fail on "1e".
  if (!AllDigits(km) || whole.size() != 3 || !AllDigits(whole) ||
      (mark != std::string_view::npos && !AllDigits(fraction)))
    return std::nullopt;
  return Decimal(false, std::string(km) + std::string(whole) + std::string(fraction),
                 static_cast<std::ptrdiff_t>(km.size() + 3));
}

// Rounds the digits as text, then accepts the result only if it lies within a tiny relative
// distance of the given number. With 2 places "101.74999999999999" gives "101.75", while "101.746"
// rounds to the same text but is too far off and gives nothing.
std::optional<std::string> NearDecimal(const std::string& text, int places) {
  const NumberParts parts = ScanNumberText(text);
  if (!parts.wellFormed || parts.exponent != 0 || text.find_first_of("eE") != std::string::npos ||
      parts.fractionDigits.size() <= static_cast<std::size_t>(places) ||
      parts.fractionDigits.find_first_not_of('0', static_cast<std::size_t>(places)) == std::string_view::npos)
    return std::nullopt;  // no more decimals, or only zeros: the decimal itself
  std::string digits = std::string(parts.integerDigits) +
                       std::string(parts.fractionDigits.substr(0, static_cast<std::size_t>(places)));
  const bool up = parts.fractionDigits[static_cast<std::size_t>(places)] >= '5';
  // When each digit is a 9 the number grows by one digit: "9.99999999999999" with 2 places goes
  // from "999" to "1000". The point is therefore worked out after the carry, here 4 - 2, which
  // gives "10".
  for (std::size_t i = digits.size(); up && i-- > 0;) {  // add one at the last place, carrying
    if (digits[i] != '9') {
      ++digits[i];
      break;
    }
    digits[i] = '0';
    if (i == 0) {
      digits.insert(0, 1, '1');
      break;
    }
  }
  const std::ptrdiff_t point = static_cast<std::ptrdiff_t>(digits.size()) - places;
  std::string nearest = Decimal(parts.negative, digits, point);
  const long double given = std::strtold(text.c_str(), nullptr);
  const long double decimal = std::strtold(nearest.c_str(), nullptr);
  // The tolerance scales with the result, so a nearest decimal of zero has no scale to judge by
  // and is refused.
  if (decimal == 0 || std::fabs(given - decimal) > 1e-12L * std::fabs(decimal)) return std::nullopt;
  return nearest;
}

// Multiplies by a power of ten by moving the point, with no binary rounding: "1.5" shifted by 3
// has digits "15" and point 1 + 3, so "1500"; "250" shifted by -3 gives "0.25". With an exponent,
// "1.5e2" shifted by 3 becomes "1.5e5".
std::string ShiftedDecimal(const std::string& text, int shift) {
  const NumberParts parts = ScanNumberText(text);
  const std::string digits = std::string(parts.integerDigits) + std::string(parts.fractionDigits);
  if (parts.exponent != 0)  // the exponent moves, not the digits: "1e39" stays short
    return Decimal(parts.negative, digits, static_cast<std::ptrdiff_t>(parts.integerDigits.size())) + "e" +
           std::to_string(parts.exponent + shift);
  return Decimal(parts.negative, digits,
                 static_cast<std::ptrdiff_t>(parts.integerDigits.size()) + parts.exponent + shift);
}

}  // namespace quelvar
