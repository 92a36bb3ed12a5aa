// Any text as a number, and any 10 bytes as an extended value to show: no crash, no hang, and
// fixed-point texts have the shape their width and decimals promise.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quelvar;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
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
