#pragma once

#include "core/extended80.h"

namespace quelvar {

// Each entry is the extended value nearest to its power of ten.
extern const Extended80 kPow10Units[32];       // 10^0 .. 10^31
extern const Extended80 kPow10Thirtytwos[15];  // 10^(32k), k = 1 .. 15
extern const Extended80 kPow10FiveTwelves[9];  // 10^(512k), k = 1 .. 9

}  // namespace quelvar
