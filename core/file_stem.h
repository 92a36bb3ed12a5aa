#pragma once

#include <string>

namespace quelvar {

// A value (a river's name from a layer, a workbook's sheet name) made into a file name's stem that
// stays inside the folder and reads well in a shell: bytes below 32, blanks and / \ : * ? " < > |
// become "_", as does a leading "." or "-"; UTF-8 stays; at most 200 bytes, cut between characters.
//   "Alder Creek" -> "Alder_Creek"    "../etc" -> "_._etc"    "黄河" -> "黄河"    "" -> ""
std::string FileStem(const std::string& value);

}  // namespace quelvar
