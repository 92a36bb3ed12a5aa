#pragma once

#include <optional>

#include "core/extended.h"
#include "core/profile_store.h"

namespace quelvar {

// Simpler slopes beside the area-weighted one, in per mille, over the first NodeCount (at least two)
// nodes; L is the last distance X[n-1], as in ComputeLengthAndSlope. Distances in metres when
// `metres`, elevations in metres.

// (H[n-1] - H[0]) / L.
Extended EndToEndSlope(const ProfileStore& store, bool metres);

// (H(0.85 L) - H(0.10 L)) / (0.75 L), the elevations interpolated linearly between the nodes at
// those distances. None when the distances do not increase or do not reach from 0.10 L to 0.85 L.
std::optional<Extended> TenEightyFiveSlope(const ProfileStore& store, bool metres);

}  // namespace quelvar
