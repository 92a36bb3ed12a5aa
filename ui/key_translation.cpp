/*
 * Turns a Qt key press into a Windows virtual-key code and the GB2312 bytes the key types. The
 * code is worked out first, because the character of Ctrl with a letter is derived from it.
 * Letters, digits and function keys are computed from their ranges, and the other keys are looked
 * up in small tables. A key without a code gets 0, and one that types nothing gets an empty
 * string.
 */
#include "ui/key_translation.h"

#include "ui/gb2312.h"

namespace quelvar {
namespace {

// One entry of a table; code is a virtual-key code in the first two tables and a character in the
// last two.
struct KeyCode {
  int qtKey;
  std::uint16_t code;
};

// Keys whose code does not follow from a range of Qt keys; shifted symbols share their key's code.
constexpr KeyCode kKeyCodes[] = {
    {Qt::Key_Backspace, 8},    {Qt::Key_Tab, 9},           {Qt::Key_Backtab, 9},
    {Qt::Key_Clear, 12},       {Qt::Key_Return, 13},       {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16},       {Qt::Key_Control, 17},      {Qt::Key_Alt, 18},
    {Qt::Key_Pause, 19},       {Qt::Key_CapsLock, 20},     {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32},       {Qt::Key_PageUp, 33},       {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},         {Qt::Key_Home, 36},         {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},          {Qt::Key_Right, 39},        {Qt::Key_Down, 40},
    {Qt::Key_Print, 44},       {Qt::Key_Insert, 45},       {Qt::Key_Delete, 46},
    {Qt::Key_Meta, 91},        {Qt::Key_Menu, 93},         {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145}, {Qt::Key_ParenRight, 48},   {Qt::Key_Exclam, 49},
    {Qt::Key_At, 50},          {Qt::Key_NumberSign, 51},   {Qt::Key_Dollar, 52},
    {Qt::Key_Percent, 53},     {Qt::Key_AsciiCircum, 54},  {Qt::Key_Ampersand, 55},
    {Qt::Key_Asterisk, 56},    {Qt::Key_ParenLeft, 57},    {Qt::Key_Semicolon, 186},
    {Qt::Key_Colon, 186},      {Qt::Key_Equal, 187},       {Qt::Key_Plus, 187},
    {Qt::Key_Comma, 188},      {Qt::Key_Less, 188},        {Qt::Key_Minus, 189},
    {Qt::Key_Underscore, 189}, {Qt::Key_Period, 190},      {Qt::Key_Greater, 190},
    {Qt::Key_Slash, 191},      {Qt::Key_Question, 191},    {Qt::Key_QuoteLeft, 192},
    {Qt::Key_AsciiTilde, 192}, {Qt::Key_BracketLeft, 219}, {Qt::Key_BraceLeft, 219},
    {Qt::Key_Backslash, 220},  {Qt::Key_Bar, 220},         {Qt::Key_BracketRight, 221},
    {Qt::Key_BraceRight, 221}, {Qt::Key_Apostrophe, 222},  {Qt::Key_QuoteDbl, 222},
};

// The keypad's own operator keys; its digits are 96-105.
constexpr KeyCode kKeypadCodes[] = {
    {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107},   {Qt::Key_Comma, 108},
    {Qt::Key_Minus, 109},    {Qt::Key_Period, 110}, {Qt::Key_Slash, 111},
};

// Ctrl with these keys types a control character, as TranslateMessage gives it.
constexpr KeyCode kControlChars[] = {
    {Qt::Key_Return, 10},    {Qt::Key_Enter, 10},        {Qt::Key_Backspace, 127}, {Qt::Key_BracketLeft, 27},
    {Qt::Key_Backslash, 28}, {Qt::Key_BracketRight, 29}, {Qt::Key_Space, 32},
};

// Keys whose character does not come from the event's text.
constexpr KeyCode kPlainChars[] = {
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},    {Qt::Key_Backtab, 9},
    {Qt::Key_Return, 13},   {Qt::Key_Enter, 13}, {Qt::Key_Escape, 27},
};

// Returns -1 for a key the table lacks, which no entry can equal since codes are unsigned.
template <std::size_t N>
int Lookup(const KeyCode (&table)[N], int qtKey) {
  for (const KeyCode& entry : table) {
    if (entry.qtKey == qtKey) return entry.code;
  }
  return -1;
}

// The keypad flag matters for digits and operators: 5 is 53 on the main row and 101 on the keypad.
// Shift plays no part, so "a" and "A" both give 65.
std::uint16_t VirtualKeyCode(int qtKey, bool keypad) {
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
    return static_cast<std::uint16_t>((keypad ? 96 : 48) + qtKey - Qt::Key_0);
  }
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<std::uint16_t>(65 + qtKey - Qt::Key_A);
  // The function keys run on from 112, so F5 gives 116.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
    return static_cast<std::uint16_t>(112 + qtKey - Qt::Key_F1);
  // The keypad table goes first because the general one also lists these keys: "*" is 106 on the
  // keypad but 56, the code of 8, elsewhere. Keypad keys it lacks, such as Enter, fall through to
  // the general table.
  const int code =
      keypad && Lookup(kKeypadCodes, qtKey) >= 0 ? Lookup(kKeypadCodes, qtKey) : Lookup(kKeyCodes, qtKey);
  return code < 0 ? 0 : static_cast<std::uint16_t>(code);
}

std::string OneChar(int byte) { return byte < 0 ? std::string() : std::string(1, static_cast<char>(byte)); }

// The printable part of a key's text; Qt gives control characters (Delete as 127) that Windows keys
// of the same kind do not type.
std::string PrintableBytes(const QString& text) {
  QString printable;
  for (const QChar ch : text) {
    if (ch.unicode() >= 32 && ch.unicode() != 127) printable += ch;
  }
  return ToGb2312(printable);
}

// The order of the tests decides the result: Ctrl with Alt must be handled before either alone,
// since Alt alone types nothing and Ctrl alone types only control characters and the space.
std::string KeyChars(int qtKey, std::uint16_t code, Qt::KeyboardModifiers modifiers, const QString& text) {
  const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
  const bool alt = modifiers.testFlag(Qt::AltModifier);
  if (ctrl && alt) return PrintableBytes(text);  // AltGr
  if (alt) return {};
  // Codes 65 to 90 come only from letter keys, and their low five bits are the control character:
  // Ctrl+C is 67, which gives 3. Other keys need an entry in the table, so Ctrl+Enter gives 10 and
  // Ctrl+5 nothing.
  if (ctrl) return code >= 65 && code <= 90 ? OneChar(code & 0x1F) : OneChar(Lookup(kControlChars, qtKey));
  // Enter gives 13 whatever text the event carries. Delete has no entry, and its 127 is filtered
  // out, so it has a code but no character.
  const int plain = Lookup(kPlainChars, qtKey);
  return plain >= 0 ? OneChar(plain) : PrintableBytes(text);
}

}  // namespace

WindowsKey TranslateKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
  WindowsKey key;
  key.code = VirtualKeyCode(qtKey, modifiers.testFlag(Qt::KeypadModifier));
  key.chars = KeyChars(qtKey, key.code, modifiers, text);
  return key;
}

}  // namespace quelvar
