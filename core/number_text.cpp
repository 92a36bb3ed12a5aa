#include "core/number_text.h"

#include <array>
#include <cstdint>

#include "core/extended_precision.h"
#include "core/failure.h"
#include "core/pow10_table.h"

namespace quelvar {
namespace {

constexpr long long kScaleLimit = 5120;
constexpr long long kExponentCap = 1'000'000'000;  // any exponent beyond already scales to 0 or infinity

template <std::size_t N>
std::array<Extended, N> Values(const Extended80 (&table)[N]) {
  std::array<Extended, N> values;
  for (std::size_t i = 0; i < N; ++i) values[i] = Extended::FromBits(table[i]);
  return values;
}

// The tables as ready values: assembling a value from its bytes on every use costs more than the
// arithmetic it feeds.
const std::array<Extended, 32> kUnits = Values(kPow10Units);
const std::array<Extended, 15> kThirtytwos = Values(kPow10Thirtytwos);
const std::array<Extended, 9> kFiveTwelves = Values(kPow10FiveTwelves);
const Extended kTen = Extended::FromInt(10);
const std::array<Extended, 10> kDigits = [] {
  std::array<Extended, 10> digits;
  for (std::size_t d = 0; d < digits.size(); ++d) digits[d] = Extended::FromInt(static_cast<std::int64_t>(d));
  return digits;
}();

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The nearest whole number to a non-negative extended value, ties to even; the value is below 2^63.
std::uint64_t RoundToWhole(Extended value) {
  const Extended80 bits = value.Bits();
  if (BiasedExponent(bits) == 0) return 0;
  const int exponent = BiasedExponent(bits) - kExtendedBias;
  if (exponent < -1) return 0;  // below 0.5
  const std::uint64_t significand = bits.significand;
  if (exponent == -1) return significand > (std::uint64_t{1} << 63) ? 1 : 0;  // [0.5, 1)
  if (exponent >= 63) return significand;
  const int shift = 63 - exponent;
  std::uint64_t whole = significand >> shift;
  const std::uint64_t rest = significand & ((std::uint64_t{1} << shift) - 1);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  if (rest > half || (rest == half && (whole & 1))) ++whole;
  return whole;
}

// The 19-digit string of a (below 16) rounded to 17 decimals: D[0] the tens digit, D[1] the units.
void DigitString(Extended a, std::string& digits) {
  const std::uint64_t x = RoundToWhole(a * kUnits[17]);
  constexpr std::uint64_t kTen18 = 1'000'000'000'000'000'000ULL;
  std::uint64_t rest = x >= kTen18 ? x - kTen18 : x;
  digits.assign(19, '0');
  digits[0] = x >= kTen18 ? '1' : '0';
  for (std::size_t i = 18; i >= 1; --i) {
    digits[i] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  }
}

// Keeps D[0] to D[c], rounding half up at D[c] when D[c + 1] exists; pads with zeros beyond D[18].
void RoundDigits(std::string& digits, long long c) {
  if (c < 18) {
    const auto last = static_cast<std::size_t>(c);
    if (digits[last + 1] >= '5') {
      for (std::size_t i = last + 1; i-- > 0;) {
        if (digits[i] != '9') {
          ++digits[i];
          break;
        }
        digits[i] = '0';
      }
    }
    digits.resize(last + 1);
  } else {
    digits.append(static_cast<std::size_t>(c - 18), '0');
  }
}

std::string PadLeft(std::string text, int width) {
  if (static_cast<int>(text.size()) < width)
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

std::string Scientific(Extended a, long long e, bool negative, int width) {
  int s = width - 8;
  if (s < 2) s = 2;
  if (s > 18) s = 18;
  std::string digits;
  DigitString(a, digits);
  RoundDigits(digits, s);
  std::string significant;
  if (digits[0] == '0') {
    significant = digits.substr(1, static_cast<std::size_t>(s));
  } else {
    significant = digits.substr(0, static_cast<std::size_t>(s));
    ++e;
  }
  std::string exponent = std::to_string(e < 0 ? -e : e);
  if (exponent.size() < 4) exponent.insert(0, 4 - exponent.size(), '0');
  std::string text = negative ? "-" : " ";
  text += significant[0];
  text += '.';
  text += significant.substr(1);
  text += 'E';
  text += e < 0 ? '-' : '+';
  text += exponent;
  return PadLeft(text, width);
}

}  // namespace

Extended ScalePow10(Extended v, long long k) {
  const ExtendedPrecision precision;
  if (k == 0) return v;
  if (k >= kScaleLimit) return v < Extended() ? -Extended::Infinity() : Extended::Infinity();
  if (k <= -kScaleLimit) return Extended();
  const long long m = k < 0 ? -k : k;
  const auto step = [k](Extended x, Extended factor) { return k < 0 ? x / factor : x * factor; };
  v = step(v, kUnits[static_cast<std::size_t>(m % 32)]);
  if ((m / 32) % 16 != 0) v = step(v, kThirtytwos[static_cast<std::size_t>((m / 32) % 16 - 1)]);
  if (m / 512 != 0) v = step(v, kFiveTwelves[static_cast<std::size_t>(m / 512 - 1)]);
  return v;
}

NumberParts ScanNumberText(std::string_view text) {
  NumberParts parts;
  std::size_t p = 0;
  const auto at = [&](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
  const auto digitsFrom = [&](std::size_t start) {
    while (IsDigit(at(p))) ++p;
    return text.substr(start, p - start);
  };
  while (at(p) == ' ') ++p;
  if (at(p) == '-' || at(p) == '+') parts.negative = text[p++] == '-';
  if (p == text.size()) return parts;
  parts.integerDigits = digitsFrom(p);
  if (at(p) == '.') parts.fractionDigits = digitsFrom(++p);
  if (at(p) == 'E' || at(p) == 'e') {
    ++p;
    bool exponentNegative = false;
    if (at(p) == '-' || at(p) == '+') exponentNegative = text[p++] == '-';
    if (!IsDigit(at(p))) return parts;
    long long x = 0;
    for (; IsDigit(at(p)); ++p) {
      if (x < kExponentCap) x = x * 10 + (text[p] - '0');
    }
    parts.exponent = exponentNegative ? -x : x;
  }
  parts.wellFormed = p == text.size();
  return parts;
}

// One pass over the text. The digits are v := v * 10 + d in extended, which is exact while v stays a
// whole number below 2^64; so they are gathered in a 64-bit integer as long as it does not overflow
// (19 digits always fit, 20 often do), which then converts to extended exactly, and only the digits
// beyond go through the extended multiply-add. The result is the extended accumulation's, bit for bit.
TextValue TextToReal(std::string_view text) {
  const ExtendedPrecision precision;
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p != end && *p == ' ') ++p;
  bool negative = false;
  if (p != end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  if (p == end) return {Extended(), false};

  std::uint64_t whole = 0;
  Extended wide;  // the accumulation once it no longer fits `whole`
  bool isWide = false;
  const auto accumulate = [&](unsigned digit) {
    if (!isWide) {
      std::uint64_t next;
      if (!__builtin_mul_overflow(whole, 10u, &next) && !__builtin_add_overflow(next, digit, &next)) {
        whole = next;
        return;
      }
      wide = Extended::FromUnsigned(whole);
      isWide = true;
    }
    wide = wide * kTen + kDigits[digit];
  };
  const auto value = [&] { return isWide ? wide : Extended::FromUnsigned(whole); };
  const auto digitAt = [&](const char* at, unsigned& digit) {
    if (at == end) return false;
    digit = static_cast<unsigned>(static_cast<unsigned char>(*at) - '0');
    return digit < 10;
  };

  long long k = 0;
  unsigned digit;
  for (; digitAt(p, digit); ++p) accumulate(digit);
  if (p != end && *p == '.') {
    for (++p; digitAt(p, digit); ++p) {
      accumulate(digit);
      --k;
    }
  }
  if (p != end && (*p == 'E' || *p == 'e')) {
    ++p;
    bool exponentNegative = false;
    if (p != end && (*p == '-' || *p == '+')) exponentNegative = *p++ == '-';
    if (!digitAt(p, digit)) return {value(), false};
    long long x = 0;
    for (; digitAt(p, digit); ++p) {
      if (x < kExponentCap) x = x * 10 + digit;
    }
    k += exponentNegative ? -x : x;
  }
  if (p != end) return {value(), false};
  // Within one table entry ScalePow10 is that one step; spelt out, the common case needs no call.
  Extended v = value();
  if (k < 0 && k > -32) {
    v = v / kUnits[static_cast<std::size_t>(-k)];
  } else if (k != 0) {
    v = ScalePow10(v, k);
  }
  return {negative ? -v : v, true};
}

std::string FormatFixed(Extended value, int width, int decimals) {
  const ExtendedPrecision precision;
  if (width > 255) width = 255;
  if (decimals < 0) decimals = 0;
  const Extended80 bits = value.Bits();
  if (IsNonFinite(bits)) throw Failure(kInvalidOperation);
  const bool negative = SignBit(bits);
  Extended a = negative ? -value : value;
  long long e = 0;
  if (a >= kTen) {
    for (;;) {
      const long long b = BiasedExponent(a.Bits()) - kExtendedBias;
      const long long t = b * 19728 / 65536;
      if (t == 0) break;
      e += t;
      a = ScalePow10(a, -t);
    }
  }
  if (e > 35) return Scientific(a, e, negative, width);

  std::string digits;
  DigitString(a, digits);
  RoundDigits(digits, e + 1 + decimals);
  const std::size_t integerStart = digits[0] == '0' ? 1 : 0;
  const std::size_t integerEnd = static_cast<std::size_t>(e) + 2;  // one past the units digit
  const std::size_t length = (negative ? 1 : 0) + integerEnd - integerStart +
                             (decimals > 0 ? 1 + static_cast<std::size_t>(decimals) : 0);
  std::string text(length < static_cast<std::size_t>(width) ? static_cast<std::size_t>(width) - length : 0,
                   ' ');
  if (negative) text += '-';
  text.append(digits, integerStart, integerEnd - integerStart);
  if (decimals > 0) {
    text += '.';
    text.append(digits, integerEnd, static_cast<std::size_t>(decimals));
  }
  return text;
}

}  // namespace quelvar
