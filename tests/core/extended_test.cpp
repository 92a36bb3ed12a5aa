/*
 * Checks the extended-precision number type down to its bits: rounding, failure messages,
 * underflow, comparison and integer conversion. The typed tests run once for each arithmetic built
 * in, x87 or MPFR, and expect the same bits from both. Where both are built in, OperandSource also
 * feeds random operand pairs to the two, and their results, failures included, must match. Seeds
 * are fixed, so a mismatch comes back on the next run.
 */
#include "core/extended.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "core/failure.h"

namespace quelvar {
namespace {

// Builds a number from its raw parts: the significand times 2 to the power (biasedExponent - 16383
// - 63), with the sign in the top bit of the exponent word. Thus 0x8000000000000000 with 16383 is
// 1. Exponent 0 has the same scale as exponent 1.
template <class E>
E Value(std::uint64_t significand, int biasedExponent, bool negative = false) {
  return E::FromBits({significand, static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biasedExponent)});
}

TEST(Extended, RunsOnTheArithmeticTheBuildChose) { EXPECT_STREQ(kExtendedBackend, QUELVAR_EXPECTED_BACKEND); }

template <class E>
class ExtendedBackendTest : public ::testing::Test {};

#if defined(QUELVAR_HAVE_X87) && !defined(QUELVAR_HAVE_MPFR)
using Backends = ::testing::Types<ExtendedX87>;
#elif defined(QUELVAR_HAVE_X87)
using Backends = ::testing::Types<ExtendedX87, ExtendedMpfr>;
#else
using Backends = ::testing::Types<ExtendedMpfr>;
#endif
TYPED_TEST_SUITE(ExtendedBackendTest, Backends);

TYPED_TEST(ExtendedBackendTest, RoundsTiesToEven) {
  using E = TypeParam;
  const E one = E::FromInt(1);
  const E halfUlp = Value<E>(0x8000000000000000ULL, 16383 - 64);  // 2^-64: half an ulp of 1
  EXPECT_EQ((one + halfUlp).Bits(), one.Bits());                  // tie, 1 is even
  const E oneUp = Value<E>(0x8000000000000001ULL, 16383);
  EXPECT_EQ((oneUp + halfUlp).Bits(), Value<E>(0x8000000000000002ULL, 16383).Bits());  // tie to even, up
  // The first 64 bits of a third end in 1010 and the part cut off is more than half a unit, so the
  // last hex digit rounds up from A to B.
  EXPECT_EQ((E::FromInt(1) / E::FromInt(3)).Bits(), Value<E>(0xAAAAAAAAAAAAAAABULL, 16381).Bits());
}

TYPED_TEST(ExtendedBackendTest, FailsWithTheMessagesOfTheFloatingPointUnit) {
  using E = TypeParam;
  const E zero;
  const E one = E::FromInt(1);
  const E largest = Value<E>(0xFFFFFFFFFFFFFFFFULL, 0x7FFE);
  const E infinity = E::Infinity();
  const auto message = [](auto operation) -> std::string {
    try {
      operation();
    } catch (const Failure& failure) {
      return failure.what();
    }
    return "no failure";
  };
  EXPECT_EQ(message([&] { return one / zero; }), kDivisionByZero);
  EXPECT_EQ(message([&] { return -one / zero; }), kDivisionByZero);
  // Zero over zero counts as an invalid operation, not as a division by zero.
  EXPECT_EQ(message([&] { return zero / zero; }), kInvalidOperation);
  EXPECT_EQ(message([&] { return infinity - infinity; }), kInvalidOperation);
  EXPECT_EQ(message([&] { return infinity * zero; }), kInvalidOperation);
  EXPECT_EQ(message([&] { return largest * E::FromInt(2); }), kFloatingPointOverflow);
  EXPECT_EQ(message([&] { return largest + largest; }), kFloatingPointOverflow);
  EXPECT_EQ(message([&] { return -largest - largest; }), kFloatingPointOverflow);
  EXPECT_EQ(message([&] { return infinity * E::FromInt(2); }), "no failure");  // already infinite
}

TYPED_TEST(ExtendedBackendTest, UnderflowPassesSilentlyThroughSubnormalsToZero) {
  using E = TypeParam;
  const E smallestNormal = Value<E>(0x8000000000000000ULL, 1);
  const E half = E::FromInt(1) / E::FromInt(2);
  // Halving moves the significand right by one and the exponent field to 0, which has the same
  // scale as 1, so no bit is lost.
  EXPECT_EQ((smallestNormal * half).Bits(), Value<E>(0x4000000000000000ULL, 0).Bits());
  const E smallestSubnormal = Value<E>(1, 0);
  EXPECT_EQ((smallestSubnormal * half).Bits(), E().Bits());  // tie to even: 0
  EXPECT_EQ((smallestSubnormal / E::FromInt(3)).Bits(), E().Bits());
  EXPECT_EQ((smallestSubnormal * E::FromInt(3) * half).Bits(), Value<E>(2, 0).Bits());  // 1.5 -> 2
}

TYPED_TEST(ExtendedBackendTest, ComparesAndConvertsIntegersExactly) {
  using E = TypeParam;
  EXPECT_LT(E::FromInt(-3), E::FromInt(2));
  EXPECT_EQ(E::FromInt(0), -E::FromInt(0));
  // 2^63 - 1 takes 63 bits, so moved up to fill 64 it ends in a 0 bit, with exponent 62.
  EXPECT_EQ(E::FromInt(9223372036854775807LL).Bits(), Value<E>(0xFFFFFFFFFFFFFFFEULL, 16383 + 62).Bits());
  EXPECT_EQ(E::FromInt(-10).Bits(), Value<E>(0xA000000000000000ULL, 16386, true).Bits());
  EXPECT_EQ(E::FromUnsigned(0).Bits(), E().Bits());
  EXPECT_EQ(E::FromUnsigned(1).Bits(), E::FromInt(1).Bits());
  EXPECT_EQ(E::FromUnsigned(18446744073709551615ULL).Bits(),
            Value<E>(0xFFFFFFFFFFFFFFFFULL, 16383 + 63).Bits());
  // 2^63 is one past the signed range, so converting by way of a signed integer would give a
  // negative number.
  EXPECT_EQ(E::FromUnsigned(0x8000000000000000ULL).Bits(),
            Value<E>(0x8000000000000000ULL, 16383 + 63).Bits());
  EXPECT_EQ(E::FromUnsigned(1234567890123ULL).Bits(), E::FromInt(1234567890123LL).Bits());
}

#if defined(QUELVAR_HAVE_X87) && defined(QUELVAR_HAVE_MPFR)

// Operands spread over the whole format: neighbours, far-apart magnitudes, subnormals, values at
// the edge of overflow, zeros and infinities.
class OperandSource {
 public:
  explicit OperandSource(std::uint64_t seed) : random_(seed) {}

  // Out of a hundred draws about 2 give a zero, 1 an infinity, 5 a subnormal, 5 a value near
  // overflow and 5 one near the smallest normal. The other 82 spread over the normal exponents,
  // except that 52 of them fall close to near when it is given.
  Extended80 Next(std::optional<int> near = std::nullopt) {
    const bool negative = (random_() & 1) != 0;
    const int kind = static_cast<int>(random_() % 100);
    std::uint64_t significand = random_() | 0x8000000000000000ULL;
    if (kind < 12) significand &= ~((std::uint64_t{1} << (random_() % 64)) - 1);  // short significands
    int exponent;
    if (kind < 2) return Sign(Extended80{0, 0}, negative);
    if (kind < 3) return Sign(Extended80{0x8000000000000000ULL, 0x7FFF}, negative);
    if (kind < 8) {
      significand = random_() >> (random_() % 64);  // subnormal: no leading bit
      // A shift of 0 can leave the top bit set, which a subnormal must not have.
      if (significand >> 63) significand >>= 1;
      return Sign(Extended80{significand, 0}, negative);
    }
    if (kind < 13) {
      exponent = 0x7FFE - static_cast<int>(random_() % 3);
    } else if (kind < 18) {
      exponent = 1 + static_cast<int>(random_() % 70);
    } else if (near && kind < 70) {
      // From 70 below to 69 above: mostly within the 64 bits of a significand, where the operands
      // of a sum overlap, and a little beyond.
      exponent = *near + static_cast<int>(random_() % 140) - 70;
    } else {
      exponent = 1 + static_cast<int>(random_() % 0x7FFE);
    }
    // near may itself be 0 or 0x7FFF, so the offset can leave the normal range 1 to 0x7FFE that
    // this significand belongs to.
    if (exponent < 1) exponent = 1;
    if (exponent > 0x7FFE) exponent = 0x7FFE;
    return Sign(Extended80{significand, static_cast<std::uint16_t>(exponent)}, negative);
  }

 private:
  static Extended80 Sign(Extended80 v, bool negative) {
    if (negative) v.signExponent = static_cast<std::uint16_t>(v.signExponent | 0x8000);
    return v;
  }
  std::mt19937_64 random_;
};

// Gives the bits or the failure message as one string, so two backends also agree when both fail
// for the same reason; the sign of a zero result counts too.
template <class E, class Operation>
std::string Outcome(Operation operation, Extended80 a, Extended80 b) {
  try {
    const Extended80 r = operation(E::FromBits(a), E::FromBits(b)).Bits();
    return std::to_string(r.signExponent) + ":" + std::to_string(r.significand);
  } catch (const Failure& failure) {
    return failure.what();
  }
}

template <class Operation>
void ExpectBackendsAgree(Operation operation, std::uint64_t seed) {
  constexpr int kOperations = 100'000;
  OperandSource source(seed);
  int mismatches = 0;
  for (int i = 0; i < kOperations; ++i) {
    const Extended80 a = source.Next();
    const Extended80 b = source.Next(BiasedExponent(a));
    const std::string hardware = Outcome<ExtendedX87>(operation, a, b);
    const std::string software = Outcome<ExtendedMpfr>(operation, a, b);
    // Counts each mismatch but describes the first five, so a systematic difference does not flood
    // the log.
    if (hardware != software && ++mismatches <= 5) {
      ADD_FAILURE() << std::hex << "a = " << a.signExponent << ":" << a.significand
                    << ", b = " << b.signExponent << ":" << b.significand << std::dec << ": x87 " << hardware
                    << ", mpfr " << software;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(ExtendedBackendsAgree, Addition) {
  ExpectBackendsAgree([](auto a, auto b) { return a + b; }, 1);
}
TEST(ExtendedBackendsAgree, Subtraction) {
  ExpectBackendsAgree([](auto a, auto b) { return a - b; }, 2);
}
TEST(ExtendedBackendsAgree, Multiplication) {
  ExpectBackendsAgree([](auto a, auto b) { return a * b; }, 3);
}
TEST(ExtendedBackendsAgree, Division) {
  ExpectBackendsAgree([](auto a, auto b) { return a / b; }, 4);
}
TEST(ExtendedBackendsAgree, Comparison) {
  OperandSource source(5);
  for (int i = 0; i < 100'000; ++i) {
    const Extended80 a = source.Next();
    // One pair in ten is the same number twice, since random draws would seldom reach the equal
    // case.
    const Extended80 b = i % 10 == 0 ? a : source.Next(BiasedExponent(a));
    ASSERT_EQ(ExtendedX87::FromBits(a) < ExtendedX87::FromBits(b),
              ExtendedMpfr::FromBits(a) < ExtendedMpfr::FromBits(b));
    ASSERT_EQ(ExtendedX87::FromBits(a) == ExtendedX87::FromBits(b),
              ExtendedMpfr::FromBits(a) == ExtendedMpfr::FromBits(b));
  }
}

#endif

}  // namespace
}  // namespace quelvar
