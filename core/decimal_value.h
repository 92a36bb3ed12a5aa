#pragma once

#include <string_view>

namespace quelvar {

// Whether two number texts (the grammar of TextToReal) name exactly the same decimal number, as
// written, before any conversion to binary:
//   "1.5e2" and "  150.00" do    ".5" and "0.50" do    "-0" and "0.00" do
//   "0.135" and "    0.13" do not    a malformed text matches nothing
bool SameDecimalValue(std::string_view a, std::string_view b);

}  // namespace quelvar
