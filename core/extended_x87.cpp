#include "core/extended_x87.h"

#ifdef QUELVAR_HAVE_X87

#include <cmath>
#include <cstring>

#include "core/failure.h"

namespace quelvar {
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

void ExtendedX87::Failed(long double result) {
  throw Failure(std::isnan(result) ? kInvalidOperation : kFloatingPointOverflow);
}

void ExtendedX87::DividedByZero(long double dividend) {
  if (dividend == 0.0L || std::isnan(dividend)) throw Failure(kInvalidOperation);
  if (std::isfinite(dividend)) throw Failure(kDivisionByZero);
}

}  // namespace quelvar

#endif
