#pragma once

#include <functional>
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

struct Options;
// What runs --from-dem once the arguments are read: RunFromDem, or in the quelvar-calc program the
// DEM helper program, so that the program loads the DEM libraries only when they are used.
using DemRunner = std::function<int(const Options& options, std::ostream& out, std::ostream& err)>;

// RunCalculator with --from-dem run by `fromDem`.
int RunCalculatorWith(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                      const DemRunner& fromDem);

}  // namespace quelvar
