#pragma once

#include <array>
#include <cstdint>

#include "core/real48.h"

namespace quelvar {

inline constexpr int kProfileCapacity = 1001;  // nodes 0 .. 1000

// The profile last read from the node file. Node i is shown in grid row i + 1. A load overwrites
// entries 0 to n - 1 and leaves those above untouched; nothing reads above NodeCount - 1.
struct ProfileStore {
  std::array<Real48, kProfileCapacity> X{};   // distance from the start point
  std::array<Real48, kProfileCapacity> H{};   // elevation
  std::array<Real48, kProfileCapacity> DX{};  // X[i] - X[i-1], written from i = 1; DX[0] stays 0
  std::int32_t NodeCount = 0;                 // grid rows in use, counted from row 1
};

// Node i's entry of one of the store's arrays, as the arithmetic takes it.
inline Extended ValueAt(const std::array<Real48, kProfileCapacity>& values, int i) {
  return values[static_cast<std::size_t>(i)].ToExtended();
}

}  // namespace quelvar
