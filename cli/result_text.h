#pragma once

#include <string>

namespace quelvar {

// A result text of the computation (GB2312) as the calculator prints it, in UTF-8: the per mille
// sign is the only character in them beyond ASCII.
std::string ResultToUtf8(const std::string& text);

}  // namespace quelvar
