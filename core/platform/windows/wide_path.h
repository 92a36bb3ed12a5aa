#pragma once

#include <string>

namespace quelvar {

// UTF-8 text as the UTF-16 the wide functions take, and back; bytes that are no UTF-8 become U+FFFD.
std::wstring Wide(const std::string& text);
std::string Utf8(const std::wstring& text);

// The name for the wide file functions: an absolute path too long for the old limit of 260
// characters gets the \\?\ form, which takes it whole (and then with backslashes only).
std::wstring WidePath(const std::string& path);

}  // namespace quelvar
