#pragma once

#include <stdexcept>
#include <string>

namespace quelvar {

// Every failure the program's own operations can meet. The message is the text the user sees,
// word for word; the window's error report and the calculator print it unchanged.
class Failure : public std::runtime_error {
 public:
  explicit Failure(const std::string& message) : std::runtime_error(message) {}
};

inline constexpr const char* kFloatingPointOverflow = "Floating point overflow";
inline constexpr const char* kDivisionByZero = "Floating point division by zero";
inline constexpr const char* kInvalidOperation = "Invalid floating point operation";
inline constexpr const char* kInvalidNumericInput = "Invalid numeric input";
inline constexpr const char* kGridIndexOutOfRange = "Grid index out of range";
inline constexpr const char* kTooFewNodes = "A profile needs at least two nodes";
inline constexpr const char* kTooManyNodes = "Too many nodes: a profile holds at most 1001";

}  // namespace quelvar
