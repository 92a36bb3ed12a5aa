#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace quelvar {

// quelvar-calc: arguments without the program name; results to `out`, failures and usage to `err`.
// Returns the exit status: 0 all files succeeded, 1 some failed, 2 bad arguments.
int RunCalculator(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace quelvar
