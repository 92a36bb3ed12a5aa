#include "cli/attempt.h"

#include <exception>
#include <optional>
#include <sstream>

namespace quelvar {

// One stream per thread serves all its steps (setting one up costs more than reading a small file);
// no step changes its formatting. A step inside a step gets a stream of its own.
Outcome Attempt(const std::function<void(std::ostream&)>& step) {
  thread_local std::ostringstream reused;
  thread_local bool reusedTaken = false;
  std::optional<std::ostringstream> own;
  const bool reusing = !reusedTaken;
  std::ostringstream& output = reusing ? reused : own.emplace();
  if (reusing) {
    reusedTaken = true;
    output.str(std::string());
    output.clear();
  }
  struct Release {
    bool reusing;
    ~Release() {
      if (reusing) reusedTaken = false;
    }
  } release{reusing};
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
