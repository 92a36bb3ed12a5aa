#pragma once

#include <string>
#include <vector>

#include "core/extended.h"
#include "core/profile_store.h"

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

// A result text (GB2312) in UTF-8, as the calculator prints it and the report holds it: the per mille
// sign is the only character in them beyond ASCII.
std::string ResultToUtf8(const std::string& text);

// One step of the running sum, from node i - 1 to node i, as the computation forms it.
struct SlopeSegment {
  int node = 0;      // i, from 1
  Extended pairSum;  // H[i-1] + H[i]
  Extended product;  // pairSum * DX[i]
  Extended term;     // what S adds: the product, times 0.001 in metres
  Real48 sum;        // S after the step, as stored
};

// Every value ComputeLengthAndSlope forms, in its order, so that each step can be checked by hand.
// Metres: numerator = (S - L * (H[0] * 2) * 0.001) * 1 000 000; kilometres: S - L * (H[0] * 2).
struct SlopeWorking {
  Extended thousandth;                 // the factor 0.001 as held
  std::vector<SlopeSegment> segments;  // n - 1 of them
  Extended length;                     // L = X[n-1]
  Extended twiceFirstLength;           // L * (H[0] * 2)
  Extended scaledTwiceFirstLength;     // metres: twiceFirstLength * 0.001; kilometres: the same
  Extended difference;                 // S - scaledTwiceFirstLength
  Extended numerator;                  // metres: difference * 1 000 000; kilometres: difference
  Extended lengthSquared;              // L * L
  Real48 slope;                        // J = numerator / lengthSquared, as stored
  Extended lengthKm;                   // metres: L * 0.001 (not stored); kilometres: L
  LengthAndSlope texts;                // what ComputeLengthAndSlope returns
};

// The same computation with its working; fails as ComputeLengthAndSlope does.
SlopeWorking WorkLengthAndSlope(const ProfileStore& store, bool unitIsMetres);

}  // namespace quelvar
