#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quelvar {

// How a node file's bytes are to be read. Files written by other programs may carry a byte-order
// mark (UTF-8 from Notepad or Excel) or be UTF-16; the reader itself only knows 8-bit text.
enum class TextEncoding { kBytes, kUtf16LittleEndian, kUtf16BigEndian };

struct DetectedEncoding {
  TextEncoding encoding;
  std::size_t markLength;  // the bytes of the byte-order mark, to skip
};

// The encoding of a file from its first bytes (up to kEncodingHead of them): a UTF-8 mark is
// skipped, a UTF-16 mark selects UTF-16, anything else is 8-bit text. UTF-16 without a mark (a NUL
// byte in every other place of the first line) throws Failure: read as bytes it would give nodes
// interleaved with zeros.
inline constexpr std::size_t kEncodingHead = 4096;
DetectedEncoding DetectEncoding(std::string_view head);

// UTF-16 code units turned into the 8-bit text the same characters would be in the system's code
// page, as far as the reader can tell: ASCII stays, every other character becomes one double-byte
// character ("？"), which no number holds. Bytes is a source with Peek() (-1 at the end) and Skip().
template <class Bytes>
class Utf16Bytes {
 public:
  Utf16Bytes(Bytes& bytes, bool bigEndian) : bytes_(bytes), bigEndian_(bigEndian) {}

  int Peek() {
    while (at_ == count_) {
      if (!Decode()) return -1;
    }
    return decoded_[at_];
  }
  void Skip() { ++at_; }

 private:
  static constexpr int kOtherCharacter[2] = {0xA3, 0xBF};

  // The next code unit's bytes; false at the end. A lone last byte counts as a unit of its own.
  bool Decode() {
    const int first = bytes_.Peek();
    if (first < 0) return false;
    bytes_.Skip();
    int second = bytes_.Peek();
    if (second < 0) {
      second = 0;
    } else {
      bytes_.Skip();
    }
    const auto unit = static_cast<std::uint16_t>(bigEndian_ ? first << 8 | second : second << 8 | first);
    at_ = 0;
    count_ = 0;
    if (unit < 0x80) {
      decoded_[count_++] = unit;
    } else if (unit < 0xDC00 || unit > 0xDFFF) {  // the second half of a surrogate pair adds nothing
      decoded_[count_++] = kOtherCharacter[0];
      decoded_[count_++] = kOtherCharacter[1];
    }
    return true;
  }

  Bytes& bytes_;
  bool bigEndian_;
  int decoded_[2] = {};
  int at_ = 0;
  int count_ = 0;
};

}  // namespace quelvar
