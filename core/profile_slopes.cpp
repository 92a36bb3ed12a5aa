/*
 * Computes a profile's mean slope in per mille, either from end to end or between the points at 10
 * and 85 percent of its length. Both take the last distance as the length and share PerMille; the
 * second also interpolates elevations between nodes.
 */
#include "core/profile_slopes.h"

#include "core/extended_precision.h"

namespace quelvar {
namespace {

// Rise over run, made per mille for metres.
Extended PerMille(Extended rise, Extended run, bool metres) {
  // Metres over kilometres are per mille already: 3.9 / 3.2 equals 3.9 * 1000 / 3200.
  return metres ? rise * Extended::FromInt(1000) / run : rise / run;
}

// The elevation at distance x on the segment that holds it; the distances increase.
std::optional<Extended> ElevationAt(const ProfileStore& store, Extended x) {
  if (x < ValueAt(store.X, 0)) return std::nullopt;
  for (int i = 1; i < store.NodeCount; ++i) {
    const Extended x0 = ValueAt(store.X, i - 1), x1 = ValueAt(store.X, i);
    if (x <= x1) {
      const Extended h0 = ValueAt(store.H, i - 1), h1 = ValueAt(store.H, i);
      return h0 + (h1 - h0) * (x - x0) / (x1 - x0);
    }
  }
  return std::nullopt;
}

}  // namespace

// Needs at least one node and a last distance other than 0, as it divides by that distance.
Extended EndToEndSlope(const ProfileStore& store, bool metres) {
  const ExtendedPrecision precision;
  const int last = store.NodeCount - 1;
  return PerMille(ValueAt(store.H, last) - ValueAt(store.H, 0), ValueAt(store.X, last), metres);
}

std::optional<Extended> TenEightyFiveSlope(const ProfileStore& store, bool metres) {
  const ExtendedPrecision precision;
  // ElevationAt divides by x1 - x0, so equal or falling distances must be turned away first.
  for (int i = 1; i < store.NodeCount; ++i) {
    if (ValueAt(store.X, i) <= ValueAt(store.X, i - 1)) return std::nullopt;
  }
  const Extended length = ValueAt(store.X, store.NodeCount - 1);
  const std::optional<Extended> low = ElevationAt(store, length / Extended::FromInt(10));
  const std::optional<Extended> high =
      ElevationAt(store, length * Extended::FromInt(85) / Extended::FromInt(100));
  // A first distance above a tenth of the length leaves no elevation for the lower point.
  if (!low || !high) return std::nullopt;
  // 85 - 10 percent is 3/4 of the length: for 20 km, from 2 to 17, a run of 15.
  return PerMille(*high - *low, length * Extended::FromInt(3) / Extended::FromInt(4), metres);
}

}  // namespace quelvar
