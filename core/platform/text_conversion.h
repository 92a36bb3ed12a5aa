#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quelvar {

// Converts `in` from `encoding` ("UTF-16LE", "UTF-16BE" or "GB18030") to UTF-8 into `out`; returns
// where the first bytes it cannot convert start, or the end when it converts all.
std::size_t ConvertToUtf8(const char* encoding, std::string_view in, std::string& out);

}  // namespace quelvar
