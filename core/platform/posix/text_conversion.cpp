/*
 * Converts text to UTF-8 through iconv, a buffer at a time, appending to what the output already
 * holds. An encoding iconv does not know converts nothing and gives 0.
 */
#include "core/platform/text_conversion.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdint>

namespace quelvar {

std::size_t ConvertToUtf8(const char* encoding, std::string_view in, std::string& out) {
  const iconv_t converter = iconv_open("UTF-8", encoding);
  if (converter == reinterpret_cast<iconv_t>(static_cast<std::intptr_t>(-1))) return 0;
  char* from = const_cast<char*>(in.data());  // iconv reads through a non-const pointer
  std::size_t left = in.size();
  std::array<char, 4096> buffer;
  while (left > 0) {
    char* to = buffer.data();
    std::size_t room = buffer.size();
    const std::size_t done = iconv(converter, &from, &left, &to, &room);
    out.append(buffer.data(), static_cast<std::size_t>(to - buffer.data()));
    // E2BIG only means the buffer is full, so the loop goes on; other errors stop it with `left`
    // counting from the bad bytes.
    if (done == static_cast<std::size_t>(-1) && errno != E2BIG) break;
  }
  iconv_close(converter);
  return in.size() - left;
}

}  // namespace quelvar
