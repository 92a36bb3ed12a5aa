#pragma once

#include <cstdint>

namespace quelvar {

// Windows virtual key codes the grid and the cell entry rules act on.
namespace vk {
inline constexpr std::uint16_t kBack = 8;
inline constexpr std::uint16_t kTab = 9;
inline constexpr std::uint16_t kReturn = 13;
inline constexpr std::uint16_t kPrior = 33;
inline constexpr std::uint16_t kNext = 34;
inline constexpr std::uint16_t kEnd = 35;
inline constexpr std::uint16_t kHome = 36;
inline constexpr std::uint16_t kLeft = 37;
inline constexpr std::uint16_t kUp = 38;
inline constexpr std::uint16_t kRight = 39;
inline constexpr std::uint16_t kDown = 40;
inline constexpr std::uint16_t kInsert = 45;
inline constexpr std::uint16_t kDelete = 46;
inline constexpr std::uint16_t kMainDigit0 = 48;  // the main keyboard's digit keys, 48 to 57
inline constexpr std::uint16_t kMainDigit9 = 57;
inline constexpr std::uint16_t kSeparator = 108;  // the keypad's separator and decimal point
inline constexpr std::uint16_t kDecimal = 110;
}  // namespace vk

}  // namespace quelvar
