#include "extended_x87.h"

#ifdef QUELVAR_HAVE_X87

#include <cmath>
#include <cstring>

#include "failure.h"

namespace quelvar {
namespace {

// The x87 raises its exceptions as a side effect; here they are read off operands and result,
// which needs no access to the floating-point environment and cannot be masked by anyone else.
bool Finite(long double v) { return std::isfinite(v); }

long double Checked(long double result, long double a, long double b) {
  if (std::isnan(result)) throw Failure(kInvalidOperation);
  if (std::isinf(result) && Finite(a) && Finite(b)) throw Failure(kFloatingPointOverflow);
  return result;
}

}  // namespace

ExtendedX87 ExtendedX87::FromBits(Extended80 bits) {
  long double v = 0.0L;
  std::memcpy(&v, &bits.significand, sizeof bits.significand);
  std::memcpy(reinterpret_cast<unsigned char*>(&v) + sizeof bits.significand, &bits.signExponent,
              sizeof bits.signExponent);
  return ExtendedX87(v);
}

ExtendedX87 ExtendedX87::Infinity() { return ExtendedX87(HUGE_VALL); }

Extended80 ExtendedX87::Bits() const {
  Extended80 bits;
  std::memcpy(&bits.significand, &v_, sizeof bits.significand);
  std::memcpy(&bits.signExponent, reinterpret_cast<const unsigned char*>(&v_) + sizeof bits.significand,
              sizeof bits.signExponent);
  return bits;
}

ExtendedX87 operator+(ExtendedX87 a, ExtendedX87 b) { return ExtendedX87(Checked(a.v_ + b.v_, a.v_, b.v_)); }
ExtendedX87 operator-(ExtendedX87 a, ExtendedX87 b) { return ExtendedX87(Checked(a.v_ - b.v_, a.v_, b.v_)); }
ExtendedX87 operator*(ExtendedX87 a, ExtendedX87 b) { return ExtendedX87(Checked(a.v_ * b.v_, a.v_, b.v_)); }

ExtendedX87 operator/(ExtendedX87 a, ExtendedX87 b) {
  if (b.v_ == 0.0L) {
    if (a.v_ == 0.0L || std::isnan(a.v_)) throw Failure(kInvalidOperation);
    if (Finite(a.v_)) throw Failure(kDivisionByZero);
  }
  return ExtendedX87(Checked(a.v_ / b.v_, a.v_, b.v_));
}

}  // namespace quelvar

#endif
