#include "core/clean_number_text.h"

namespace quelvar {
namespace {

// Both bytes of a GB2312 double-byte character are 160 or above.
constexpr unsigned char kFirstDoubleByte = 160;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string CleanNumberText(const std::string& text) {
  if (text.empty() || static_cast<unsigned char>(text.back()) >= kFirstDoubleByte) return text;
  bool pointSeen = false;
  bool signSeen = false;
  bool digitSeen = false;
  std::string result;
  for (const char c : text) {
    if (c == '.' && !pointSeen) {
      result += c;
      pointSeen = true;
      signSeen = true;  // a sign after the point would not make a number
    } else if (c == '-' && !signSeen) {
      result += c;
      signSeen = true;
    } else if (c == ' ' && !digitSeen) {
      result += c;
    } else if (IsDigit(c)) {
      result += c;
      digitSeen = true;
    }
  }
  if (result.starts_with('.')) {
    result.insert(0, "0");
  } else if (result.starts_with("-.")) {
    result.insert(1, "0");
  }
  return result;
}

}  // namespace quelvar
