// Windows has no iconv: UTF-16 is decoded here, GB18030 by the system's code page 54936. Where the
// system lacks it (Wine 8), its one- and two-byte characters are those of code page 936 (GBK) and a
// four-byte one is refused as no text, never guessed.
#include "core/platform/text_conversion.h"

#include <windows.h>

#include <cstring>

#include "core/platform/windows/wide_path.h"

namespace quelvar {
namespace {

constexpr UINT kGb18030CodePage = 54936;
constexpr UINT kGbkCodePage = 936;

UINT GbCodePage() {
  static const UINT codePage = IsValidCodePage(kGb18030CodePage) ? kGb18030CodePage : kGbkCodePage;
  return codePage;
}

// The UTF-16 code units up to the first one that is no text (a lone surrogate, an odd last byte).
std::size_t Utf16Units(std::string_view in, bool bigEndian, std::wstring& units) {
  const auto unit = [&](std::size_t at) {
    const auto first = static_cast<unsigned char>(in[at]), second = static_cast<unsigned char>(in[at + 1]);
    return static_cast<wchar_t>(bigEndian ? first << 8 | second : second << 8 | first);
  };
  std::size_t at = 0;
  while (at + 2 <= in.size()) {
    const wchar_t lead = unit(at);
    if (lead >= 0xDC00 && lead <= 0xDFFF) break;
    if (lead >= 0xD800 && lead <= 0xDBFF) {
      if (at + 4 > in.size()) break;
      const wchar_t trail = unit(at + 2);
      if (trail < 0xDC00 || trail > 0xDFFF) break;
      units += lead;
      units += trail;
      at += 4;
      continue;
    }
    units += lead;
    at += 2;
  }
  return at;
}

// The length of the GB18030 character at the start of `in` by its bytes' form, 0 where none starts.
std::size_t Gb18030Length(std::string_view in) {
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(in[at]); };
  if (byte(0) < 0x80) return 1;
  if (byte(0) == 0x80 || byte(0) == 0xFF || in.size() < 2) return 0;
  if ((byte(1) >= 0x40 && byte(1) <= 0x7E) || (byte(1) >= 0x80 && byte(1) <= 0xFE)) return 2;
  if (byte(1) < 0x30 || byte(1) > 0x39 || in.size() < 4 || GbCodePage() != kGb18030CodePage) return 0;
  return byte(2) >= 0x81 && byte(2) <= 0xFE && byte(3) >= 0x30 && byte(3) <= 0x39 ? 4 : 0;
}

bool Gb18030Units(std::string_view in, std::wstring& units) {
  if (in.empty()) return true;
  const int size = static_cast<int>(in.size());
  const int length = MultiByteToWideChar(GbCodePage(), MB_ERR_INVALID_CHARS, in.data(), size, nullptr, 0);
  if (length == 0) return false;
  const std::size_t start = units.size();
  units.resize(start + static_cast<std::size_t>(length));
  MultiByteToWideChar(GbCodePage(), MB_ERR_INVALID_CHARS, in.data(), size, units.data() + start, length);
  return true;
}

}  // namespace

std::size_t ConvertToUtf8(const char* encoding, std::string_view in, std::string& out) {
  std::wstring units;
  std::size_t done = 0;
  if (std::strcmp(encoding, "GB18030") == 0) {
    while (done < in.size()) {
      const std::size_t length = Gb18030Length(in.substr(done));
      if (length == 0) break;
      done += length;
    }
    if (!Gb18030Units(in.substr(0, done),
                      units)) {  // a code the system cannot convert: found a character at a time
      units.clear();
      std::size_t at = 0;
      for (std::size_t length;
           at < done && Gb18030Units(in.substr(at, length = Gb18030Length(in.substr(at))), units);)
        at += length;
      done = at;
    }
  } else {
    done = Utf16Units(in, std::strcmp(encoding, "UTF-16BE") == 0, units);
  }
  out += Utf8(units);
  return done;
}

}  // namespace quelvar
