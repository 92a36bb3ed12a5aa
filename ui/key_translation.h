#pragma once

#include <QString>
#include <Qt>
#include <cstdint>
#include <string>

namespace quelvar {

// A Qt key event as a Windows program sees it: the virtual key code of its key-down (0 when the key
// has none) and the bytes of the characters it types, one key press each (a double-byte GB2312
// character gives two).
struct WindowsKey {
  std::uint16_t code = 0;
  std::string chars;
};

// Virtual key codes the grid acts on itself.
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
}  // namespace vk

// Main-keyboard and keypad keys differ by Qt::KeypadModifier; a shifted symbol maps back to its key
// on the US layout ("!" is the 1 key, 49), as Windows codes name keys, not characters.
WindowsKey TranslateKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);

}  // namespace quelvar
