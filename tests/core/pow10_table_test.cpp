#include "core/pow10_table.h"

#include <gtest/gtest.h>

#include <cstdint>  // before mpfr.h: enables its intmax_t functions

#include <mpfr.h>

namespace quelvar {
namespace {

// 10^power correctly rounded to 64 bits by MPFR, as an 80-bit pattern (all entries are normal).
Extended80 NearestPowerOfTen(unsigned long power) {
  mpfr_t value;
  mpfr_init2(value, 64);
  mpfr_ui_pow_ui(value, 10, power, MPFR_RNDN);
  const long exponent = mpfr_get_exp(value) - 1;  // value = m * 2^(exponent + 1), 0.5 <= m < 1
  mpfr_mul_2si(value, value, 63 - exponent, MPFR_RNDN);
  const std::uint64_t significand = mpfr_get_uj(value, MPFR_RNDN);
  mpfr_clear(value);
  return {significand, static_cast<std::uint16_t>(exponent + kExtendedBias)};
}

TEST(Pow10Table, EveryEntryIsTheExtendedValueNearestToItsPower) {
  for (unsigned long i = 0; i < 32; ++i) EXPECT_EQ(kPow10Units[i], NearestPowerOfTen(i)) << "1e" << i;
  for (unsigned long k = 1; k <= 15; ++k)
    EXPECT_EQ(kPow10Thirtytwos[k - 1], NearestPowerOfTen(32 * k)) << "1e" << 32 * k;
  for (unsigned long k = 1; k <= 9; ++k)
    EXPECT_EQ(kPow10FiveTwelves[k - 1], NearestPowerOfTen(512 * k)) << "1e" << 512 * k;
}

}  // namespace
}  // namespace quelvar
