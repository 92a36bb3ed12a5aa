// RunCalculator with --from-dem in this process: for the tests and the DEM helper program. Apart from
// the rest of the run, so that a program can be linked without the DEM libraries.
#include "cli/calculator.h"
#include "cli/from_dem.h"

namespace quelvar {

int RunCalculator(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return RunCalculatorWith(args, out, err, RunFromDem);
}

}  // namespace quelvar
