#include "core/extended_mpfr.h"

#include <cstdint>  // before mpfr.h: enables its intmax_t functions

#include <gmp.h>
#include <mpfr.h>

#include "core/failure.h"

namespace quelvar {
namespace {

// MPFR writes x = m * 2^e with 0.5 <= m < 1. The 80-bit format's largest value has e = 16384, its
// smallest normal e = -16381 and its smallest subnormal (2^-16445) e = -16444.
constexpr mpfr_exp_t kEmax = 16384;
constexpr mpfr_exp_t kEmin = -16444;
constexpr mpfr_prec_t kPrecision = 64;
constexpr int kSignificandShift = 63;  // value = significand * 2^(exponent - 63)

// Sets MPFR's exponent range to the 80-bit format's for the lifetime of one operation and puts the
// caller's range back afterwards, so no global MPFR state leaks out of this file.
class ExtendedRange {
 public:
  ExtendedRange() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
    mpfr_set_emin(kEmin);
    mpfr_set_emax(kEmax);
    mpfr_clear_flags();
  }
  ~ExtendedRange() {
    mpfr_set_emin(emin_);
    mpfr_set_emax(emax_);
  }
  ExtendedRange(const ExtendedRange&) = delete;
  ExtendedRange& operator=(const ExtendedRange&) = delete;

 private:
  mpfr_exp_t emin_;
  mpfr_exp_t emax_;
};

class Number {
 public:
  Number() { mpfr_init2(v_, kPrecision); }
  ~Number() { mpfr_clear(v_); }
  Number(const Number&) = delete;
  Number& operator=(const Number&) = delete;
  mpfr_ptr get() { return v_; }

 private:
  mpfr_t v_;
};

void Load(mpfr_ptr out, Extended80 bits) {
  const bool negative = SignBit(bits);
  const int biased = BiasedExponent(bits);
  if (IsNonFinite(bits)) {
    if (IsNaN(bits)) {
      mpfr_set_nan(out);
    } else {
      mpfr_set_inf(out, negative ? -1 : 1);
    }
    return;
  }
  // Subnormals (biased exponent 0) share the exponent of the smallest normal.
  const long exponent = (biased == 0 ? 1 : biased) - kExtendedBias - kSignificandShift;
  mpfr_set_uj_2exp(out, bits.significand, exponent, MPFR_RNDN);  // exact: 64 bits fit
  if (negative) mpfr_neg(out, out, MPFR_RNDN);
}

Extended80 Store(mpfr_srcptr in) {
  Extended80 bits;
  const unsigned sign = mpfr_signbit(in) ? 0x8000u : 0u;
  if (mpfr_nan_p(in)) return Extended80{0xC000000000000000ULL, 0x7FFF};
  if (mpfr_inf_p(in)) return Extended80{0x8000000000000000ULL, static_cast<std::uint16_t>(sign | 0x7FFFu)};
  if (mpfr_zero_p(in)) return Extended80{0, static_cast<std::uint16_t>(sign)};
  // x = m * 2^e with 0.5 <= m < 1; the 80-bit biased exponent of x is e - 1 + 16383.
  long biased = mpfr_get_exp(in) - 1 + kExtendedBias;
  long shift = kSignificandShift - (mpfr_get_exp(in) - 1);
  if (biased < 1) {  // subnormal: fixed scale 2^-16445 per unit
    shift = kSignificandShift + kExtendedBias - 1;
    biased = 0;
  }
  Number scaled;
  mpfr_mul_2si(scaled.get(), in, shift, MPFR_RNDN);  // exact
  mpfr_abs(scaled.get(), scaled.get(), MPFR_RNDN);
  bits.significand = mpfr_get_uj(scaled.get(), MPFR_RNDN);
  bits.signExponent = static_cast<std::uint16_t>(sign | static_cast<unsigned>(biased));
  return bits;
}

using Operation = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

Extended80 Apply(Operation operation, Extended80 a, Extended80 b) {
  ExtendedRange range;
  Number x, y, result;
  Load(x.get(), a);
  Load(y.get(), b);
  int ternary = operation(result.get(), x.get(), y.get(), MPFR_RNDN);
  ternary = mpfr_check_range(result.get(), ternary, MPFR_RNDN);
  mpfr_subnormalize(result.get(), ternary, MPFR_RNDN);
  if (mpfr_nanflag_p()) throw Failure(kInvalidOperation);
  if (mpfr_divby0_p()) throw Failure(kDivisionByZero);
  if (mpfr_overflow_p()) throw Failure(kFloatingPointOverflow);
  return Store(result.get());
}

}  // namespace

bool ExtendedMpfr::ThreadSafe() { return mpfr_buildopt_tls_p() != 0; }

ExtendedMpfr ExtendedMpfr::FromInt(std::int64_t n) {
  ExtendedRange range;
  Number x;
  mpfr_set_sj(x.get(), n, MPFR_RNDN);  // exact: 63 bits fit
  return ExtendedMpfr(Store(x.get()));
}

ExtendedMpfr operator+(ExtendedMpfr a, ExtendedMpfr b) {
  return ExtendedMpfr(Apply(mpfr_add, a.bits_, b.bits_));
}
ExtendedMpfr operator-(ExtendedMpfr a, ExtendedMpfr b) {
  return ExtendedMpfr(Apply(mpfr_sub, a.bits_, b.bits_));
}
ExtendedMpfr operator*(ExtendedMpfr a, ExtendedMpfr b) {
  return ExtendedMpfr(Apply(mpfr_mul, a.bits_, b.bits_));
}
ExtendedMpfr operator/(ExtendedMpfr a, ExtendedMpfr b) {
  return ExtendedMpfr(Apply(mpfr_div, a.bits_, b.bits_));
}

std::partial_ordering operator<=>(ExtendedMpfr a, ExtendedMpfr b) {
  ExtendedRange range;
  Number x, y;
  Load(x.get(), a.bits_);
  Load(y.get(), b.bits_);
  if (mpfr_unordered_p(x.get(), y.get())) return std::partial_ordering::unordered;
  const int c = mpfr_cmp(x.get(), y.get());
  return c < 0   ? std::partial_ordering::less
         : c > 0 ? std::partial_ordering::greater
                 : std::partial_ordering::equivalent;
}

}  // namespace quelvar
