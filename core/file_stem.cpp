/*
 * Builds the stem byte by byte, replacing what a file name should not hold, then caps its length.
 */
#include "core/file_stem.h"

#include <string_view>

namespace quelvar {
namespace {

constexpr std::size_t kMaxStemBytes = 200;

}  // namespace

std::string FileStem(const std::string& value) {
  std::string stem;
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    const bool unsafe =
        byte <= ' ' || byte == 0x7F || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
    stem += unsafe || (stem.empty() && (c == '.' || c == '-')) ? '_' : c;
  }
  if (stem.size() > kMaxStemBytes) {
    std::size_t cut = kMaxStemBytes;
    // stem[cut] is the first byte dropped: 67 three-byte characters make 201 bytes, so cut steps
    // back from 200 to 198.
    while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80)
      --cut;  // not inside a character
    stem.resize(cut);
  }
  return stem;
}

}  // namespace quelvar
