#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace quelvar {

// One CSV record (RFC 4180): fields holding a comma, a double quote, CR or LF are put in double
// quotes with their quotes doubled; the record ends with CR LF.
//   {"a,b", "say \"hi\"", "x"} -> "\"a,b\",\"say \"\"hi\"\"\",x\r\n"
void WriteCsvRecord(std::ostream& out, const std::vector<std::string>& fields);

}  // namespace quelvar
