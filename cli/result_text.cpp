/*
 * Copies a text byte by byte, putting the UTF-8 per mille sign in place of the GB2312 one.
 */
#include "cli/result_text.h"

namespace quelvar {

std::string ResultToUtf8(const std::string& text) {
  std::string utf8;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Near the end compare sees fewer than two bytes, so a lone last \xA1 is copied unchanged.
    if (text.compare(i, 2, "\xA1\xEB") == 0) {
      utf8 += "\xE2\x80\xB0";
      ++i;
    } else {
      utf8 += text[i];
    }
  }
  return utf8;
}

}  // namespace quelvar
