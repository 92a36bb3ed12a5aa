#include "cli/attempt.h"

#include <exception>
#include <sstream>

namespace quelvar {
namespace {

// A file's text in a message: control characters as \t, \r, \n or \xHH, so that a file's bytes
// cannot move the cursor or recolour the terminal.
std::string Printable(const std::string& text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string printable;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\t') {
      printable += "\\t";
    } else if (c == '\r') {
      printable += "\\r";
    } else if (c == '\n') {
      printable += "\\n";
    } else if (byte < 0x20 || byte == 0x7F) {
      printable += std::string("\\x") + kDigits[byte >> 4] + kDigits[byte & 15];
    } else {
      printable += c;
    }
  }
  return printable;
}

std::string Placed(const std::string& name, const LineProblem& problem) {
  std::string placed = name;
  if (problem.line > 0) placed += ":" + std::to_string(problem.line);
  placed += ": " + problem.message;
  if (!problem.text.empty()) placed += ": \"" + Printable(problem.text) + "\"";
  return placed;
}

}  // namespace

Outcome Attempt(const std::function<void(std::ostream&)>& step) {
  std::ostringstream output;
  try {
    step(output);
  } catch (const std::exception& failure) {
    const auto* placed = dynamic_cast<const LineFailure*>(&failure);
    return {"", failure.what(), placed ? placed->problems() : std::vector<LineProblem>()};
  }
  return {output.str(), std::nullopt, {}};
}

bool Emit(const std::string& name, const Outcome& outcome, const ModeSteps& mode, std::ostream& out,
          std::ostream& err) {
  if (!outcome.failure) {
    out << outcome.output;
    return true;
  }
  if (mode.failure) mode.failure(name, *outcome.failure, out);
  out.flush();
  if (outcome.places.empty()) err << name << ": " << *outcome.failure << '\n';
  for (const LineProblem& problem : outcome.places) err << Placed(name, problem) << '\n';
  return false;
}

}  // namespace quelvar
