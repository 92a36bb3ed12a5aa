#pragma once

#include <ostream>
#include <string>

namespace quelvar {

// The calculator's result of one node file: FILE<TAB>LENGTH<TAB>SLOPE, the texts the window shows,
// in UTF-8. Throws the load's and the computation's failures before anything is written.
void WriteResultLine(const std::string& file, bool metres, std::ostream& out);

}  // namespace quelvar
