#include "cli/attempt.h"

#include <exception>
#include <sstream>

namespace quelvar {

Outcome Attempt(const std::function<void(std::ostream&)>& step) {
  std::ostringstream output;
  try {
    step(output);
  } catch (const std::exception& failure) {
    return {"", failure.what()};
  }
  return {output.str(), std::nullopt};
}

bool Emit(const std::string& name, const Outcome& outcome, const ModeSteps& mode, std::ostream& out,
          std::ostream& err) {
  if (!outcome.failure) {
    out << outcome.output;
    return true;
  }
  if (mode.failure) mode.failure(name, *outcome.failure, out);
  out.flush();
  err << name << ": " << *outcome.failure << '\n';
  return false;
}

}  // namespace quelvar
