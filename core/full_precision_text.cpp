#include "core/full_precision_text.h"

#include <cstdint>  // before mpfr.h: enables its intmax_t functions
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/extended_x87.h"

#ifndef QUELVAR_HAVE_X87
#include <gmp.h>
#include <mpfr.h>
#endif

#include "core/extended_precision.h"

namespace quelvar {
namespace {

constexpr int kDigits = 21;
constexpr int kSignificandShift = 63;  // value = significand * 2^(exponent - 63)

// The decimal digits of the exact value rounded to kDigits, and the power of ten of the first:
// value = d.ddd... * 10^exponent, the exact binary value rounded once, whatever the backend.
#ifndef QUELVAR_HAVE_X87
std::string RoundedDigits(Extended80 bits, long& exponent) {
  mpfr_t x;
  mpfr_init2(x, 64);
  const int biased = BiasedExponent(bits);
  // Subnormals (biased exponent 0) share the exponent of the smallest normal.
  mpfr_set_uj_2exp(x, bits.significand, (biased == 0 ? 1 : biased) - kExtendedBias - kSignificandShift,
                   MPFR_RNDN);
  mpfr_exp_t pointAfter = 0;  // value = 0.ddd... * 10^pointAfter
  char* text = mpfr_get_str(nullptr, &pointAfter, 10, kDigits, x, MPFR_RNDN);
  std::string digits(text);
  mpfr_free_str(text);
  mpfr_clear(x);
  exponent = static_cast<long>(pointAfter) - 1;
  return digits;
}
#else
// Where long double is the x87 format, the C library's printf does it: glibc's and MinGW-w64's convert
// the exact binary value, so a plain run loads no MPFR for its digits.
std::string RoundedDigits(Extended80 bits, long& exponent) {
  static_assert(sizeof(long double) >= 10 && __LDBL_MANT_DIG__ == 64, "long double is the x87 format");
  long double magnitude = 0.0L;
  bits.signExponent &= 0x7FFF;  // the caller writes the sign
  std::memcpy(&magnitude, &bits.significand, sizeof bits.significand);
  std::memcpy(reinterpret_cast<unsigned char*>(&magnitude) + sizeof bits.significand, &bits.signExponent,
              sizeof bits.signExponent);
  char text[48];  // "d.<20 digits>e-NNNN"
  std::snprintf(text, sizeof text, "%.*Le", kDigits - 1, magnitude);
  const std::string all(text);
  const std::size_t e = all.find('e');
  exponent = std::strtol(all.c_str() + e + 1, nullptr, 10);
  return all.substr(0, 1) + all.substr(2, e - 2);
}
#endif

void DropTrailingZeros(std::string& digits) {
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

}  // namespace

std::string FullPrecisionText(Extended value) {
  const ExtendedPrecision precision;
  const Extended80 bits = value.Bits();
  const std::string sign = SignBit(bits) ? "-" : "";
  if (IsNaN(bits)) return "nan";
  if (IsInfinity(bits)) return sign + "inf";
  if (IsZero(bits)) return sign + "0";

  long exponent = 0;
  std::string digits = RoundedDigits(bits, exponent);
  DropTrailingZeros(digits);
  std::string text = sign;
  if (exponent < -4 || exponent >= kDigits) {
    text += digits[0];
    if (digits.size() > 1) text += "." + digits.substr(1);
    const long magnitude = std::labs(exponent);
    text += exponent < 0 ? "e-" : "e+";
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
  } else if (exponent < 0) {
    text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else {
    const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= integerDigits) {
      text += digits + std::string(integerDigits - digits.size(), '0');
    } else {
      text += digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
    }
  }
  return text;
}

}  // namespace quelvar
