#pragma once

#include <string>

#include "profile_store.h"

namespace quelvar {

struct LengthAndSlope {
  std::string length;  // e.g. " 3.200(km)": always kilometres
  std::string slope;   // e.g. "1.1902(‰)", GB2312
};

// The channel length and its area-weighted mean slope in per mille, taken against the first
// node's elevation, over the first NodeCount nodes of the store (at least two):
//   J = [ sum (H[i-1] + H[i]) * DX[i]  -  2 * H[0] * L ] / L^2,   L = X[NodeCount - 1].
// Throws "Floating point division by zero" or "Invalid floating point operation" when L is 0,
// "Floating point overflow" when the running sum or the slope leaves the 6-byte real's range,
// and "A profile needs at least two nodes" below two nodes (no length and slope exist then).
LengthAndSlope ComputeLengthAndSlope(const ProfileStore& store, bool unitIsMetres);

}  // namespace quelvar
