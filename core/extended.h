#pragma once

// Extended: the 80-bit format with round to nearest even after every operation, on every platform.
// The x87 unit computes it where long double is that format; elsewhere, or when the build asks for
// it (QUELVAR_EXTENDED_MPFR), MPFR does. Both give the same bits for every operation.
#include "core/extended_mpfr.h"
#include "core/extended_x87.h"

namespace quelvar {

#if defined(QUELVAR_HAVE_X87) && !defined(QUELVAR_EXTENDED_MPFR)
using Extended = ExtendedX87;
inline constexpr const char* kExtendedBackend = "x87";
inline bool ExtendedThreadSafe() { return true; }
#else
using Extended = ExtendedMpfr;
inline constexpr const char* kExtendedBackend = "mpfr";
inline bool ExtendedThreadSafe() { return ExtendedMpfr::ThreadSafe(); }
#endif

}  // namespace quelvar
