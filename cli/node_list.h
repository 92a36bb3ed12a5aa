#pragma once

#include <ostream>
#include <string>

namespace quelvar {

// quelvar-calc --nodes: one line per node of a node file, ROW<TAB>DISTANCE<TAB>ELEVATION as the
// window's grid shows them. Any number of nodes, none too; throws the load's failure before anything
// is written.
void WriteNodeList(const std::string& file, std::ostream& out);

}  // namespace quelvar
