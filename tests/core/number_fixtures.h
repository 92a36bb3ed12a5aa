#pragma once

#include <string>

#include "core/number_text.h"
#include "core/real48.h"

namespace quelvar::test {

// A text as the node file reader keeps it: converted, then stored as a 6-byte real.
inline Real48 Stored(const std::string& text) { return Store(TextToReal(text).value); }
inline Extended StoredValue(const std::string& text) { return Stored(text).ToExtended(); }

// The extended value of a well-formed text, without the 6-byte store.
inline Extended Exact(const std::string& text) { return TextToReal(text).value; }

// The failure message of an operation, or "no failure".
template <class Operation>
std::string FailureOf(Operation operation) {
  try {
    operation();
  } catch (const std::exception& failure) {
    return failure.what();
  }
  return "no failure";
}

}  // namespace quelvar::test
