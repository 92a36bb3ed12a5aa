#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace quelvar {

inline constexpr int kAllSucceeded = 0;
inline constexpr int kSomeFailed = 1;
inline constexpr int kBadArguments = 2;

// quelvar-calc: arguments without the program name; results to `out`, failures and usage to `err`.
// Every file is processed, in the order given, whether the ones before it failed or not; a failure is
// reported as "FILE: MESSAGE" on `err`. Returns kAllSucceeded, kSomeFailed or kBadArguments (the usage
// then goes to `err`, after the problem).
int RunCalculator(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace quelvar
