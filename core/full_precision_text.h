#pragma once

#include <string>

#include "core/extended.h"

namespace quelvar {

// The value as held, in 21 significant digits rounded to nearest (ties to even), trailing zeros
// dropped, with an exponent below 1e-4 and from 1e21 (C's "%.21Lg"). 21 digits tell every two
// extended values apart, so the text reads back to the same value:
//   652.1875 -> "652.1875"    1 / 1000 -> "0.000999999999999999999958"    -2^-56 ->
//   "-1.38777878078144567553e-17"
// Works alike on both arithmetic backends.
std::string FullPrecisionText(Extended value);

}  // namespace quelvar
