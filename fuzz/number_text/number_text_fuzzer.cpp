// Any text as a number, and any 10 bytes as an extended value to show: no crash, no hang, and
// fixed-point texts have the shape their width and decimals promise. The two readers of the one number
// grammar agree: ScanNumberText (the parts, for the table import and exact comparisons) accepts what
// TextToReal (the value) accepts, and its parts, written out plainly, give the same value.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/failure.h"
#include "core/number_text.h"
#include "core/real48.h"

namespace {

void CheckShape(const std::string& text, int width, int decimals) {
  if (text.size() < static_cast<std::size_t>(width)) std::abort();
  if (text.find('E') != std::string::npos) return;  // scientific
  const std::size_t point = text.find('.');
  if (decimals > 0 &&
      (point == std::string::npos || text.size() - point - 1 != static_cast<std::size_t>(decimals))) {
    std::abort();
  }
}

// The parts as a plain text of the grammar: "-", the digits, ".", the digits, "e", the exponent.
std::string PlainText(const quelvar::NumberParts& parts) {
  return std::string(parts.negative ? "-" : "") + std::string(parts.integerDigits) + "." +
         std::string(parts.fractionDigits) + "e" + std::to_string(parts.exponent);
}

// What TextToReal makes of a text: its value's bits, or that it failed (an overflow), and whether the
// text is well formed.
struct Reading {
  bool failed = false;
  bool wellFormed = false;
  quelvar::Extended80 bits;
  friend bool operator==(const Reading&, const Reading&) = default;
};
Reading Read(std::string_view text) {
  try {
    const quelvar::TextValue number = quelvar::TextToReal(text);
    return {false, number.wellFormed, number.value.Bits()};
  } catch (const quelvar::Failure&) {
    return {true, false, {}};
  }
}

void CheckReadersAgree(std::string_view text) {
  const quelvar::NumberParts parts = quelvar::ScanNumberText(text);
  const Reading number = Read(text);
  // A value beyond the range fails before the reading ends: acceptance is not known then.
  if (!number.failed && parts.wellFormed != number.wellFormed) std::abort();
  if (parts.wellFormed && !(Read(PlainText(parts)) == number)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quelvar;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckReadersAgree(text);
  try {
    const TextValue number = TextToReal(text);
    const Real48 stored = Store(number.value);
    CheckShape(FormatFixed(stored.ToExtended(), 8, 2), 8, 2);
    CheckShape(FormatFixed(stored.ToExtended(), 8, 3), 8, 3);
  } catch (const Failure&) {
  }
  if (size >= 12) {
    Extended80 bits;
    std::memcpy(&bits.significand, data, 8);
    std::memcpy(&bits.signExponent, data + 8, 2);
    const int width = data[10] % 40;
    const int decimals = data[11] % 12;
    // Only encodings the arithmetic produces: normal numbers carry their leading bit, others none.
    const bool normal = BiasedExponent(bits) != 0;
    if (normal != ((bits.significand >> 63) != 0)) return 0;
    try {
      CheckShape(FormatFixed(Extended::FromBits(bits), width, decimals), width, decimals);
    } catch (const Failure&) {
    }
  }
  return 0;
}
