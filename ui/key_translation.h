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

// Main-keyboard and keypad keys differ by Qt::KeypadModifier; a shifted symbol maps back to its key
// on the US layout ("!" is the 1 key, 49), as Windows codes name keys, not characters.
WindowsKey TranslateKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);

}  // namespace quelvar
