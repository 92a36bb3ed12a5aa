#include "cli/calculator.h"

#include <exception>
#include <filesystem>
#include <functional>
#include <sstream>

#include "cli/calculator_texts.h"
#include "cli/folder_files.h"
#include "cli/modes.h"
#include "cli/options.h"
#include "core/failure.h"

namespace quelvar {
namespace {

namespace texts = calculator_texts;

// What one step gave: all it wrote, or what it failed with (and then nothing it wrote): one message,
// or a message per place in the file when the failure names its lines.
struct Outcome {
  std::string output;
  std::vector<LineProblem> failure;  // empty when it succeeded
};

// Runs a step into its own buffer. The calculator's one catch: whatever fails, from the arguments to
// the last file, ends here as its messages.
Outcome Attempt(const std::function<void(std::ostream&)>& step) {
  std::ostringstream output;
  try {
    step(output);
  } catch (const std::exception& failure) {
    const auto* placed = dynamic_cast<const LineFailure*>(&failure);
    if (placed && !placed->problems().empty()) return {"", placed->problems()};
    return {"", {{0, "", failure.what()}}};
  }
  return {output.str(), {}};
}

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

// "NAME: MESSAGE", or "NAME:LINE: MESSAGE: "TEXT"" for a problem at a line of the file.
std::string Placed(const std::string& name, const LineProblem& problem) {
  std::string placed = name;
  if (problem.line > 0) placed += ":" + std::to_string(problem.line);
  placed += ": " + problem.message;
  if (!problem.text.empty()) placed += ": \"" + Printable(problem.text) + "\"";
  return placed;
}

// Writes what `name` gave, in its place in the output. A failure goes to `err` as "NAME: MESSAGE"
// (one line per place it names), after the output before it has been flushed (so the two keep their
// order on one terminal), and into the output as the mode records it. Returns whether it succeeded.
bool Emit(const std::string& name, const Outcome& outcome, const ModeSteps& mode, std::ostream& out,
          std::ostream& err) {
  if (outcome.failure.empty()) {
    out << outcome.output;
    return true;
  }
  if (mode.failure) mode.failure(name, outcome.failure.front().message, out);
  out.flush();
  for (const LineProblem& problem : outcome.failure) err << Placed(name, problem) << '\n';
  return false;
}

// The files an argument stands for: itself, or the files in a folder for a mode that takes folders.
std::vector<std::string> FilesOf(const std::string& argument, const ModeSteps& mode) {
  std::error_code ignored;  // what cannot be examined is taken as a file, and fails as one
  if (mode.takesFolders && std::filesystem::is_directory(argument, ignored)) return FolderFiles(argument);
  return {argument};
}

// Each file is processed on its own, into its own buffer, so the files could be processed in any
// order, or at once, as long as their buffers are emitted in this order.
int RunFiles(const Options& options, std::ostream& out, std::ostream& err) {
  const ModeSteps& mode = StepsOf(options.mode);
  if (mode.begin) mode.begin(options, out);
  bool allSucceeded = true;
  for (const std::string& argument : options.files) {
    std::vector<std::string> files;
    if (!Emit(argument, Attempt([&](std::ostream&) { files = FilesOf(argument, mode); }), mode, out, err)) {
      allSucceeded = false;
      continue;
    }
    for (const std::string& file : files) {
      const Outcome outcome = Attempt([&](std::ostream& output) { mode.file(file, options, output); });
      if (!Emit(file, outcome, mode, out, err)) allSucceeded = false;
    }
  }
  return allSucceeded ? kAllSucceeded : kSomeFailed;
}

}  // namespace

int RunCalculator(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options options;
  const Outcome parsed = Attempt([&](std::ostream&) { options = ParseOptions(args); });
  if (!parsed.failure.empty()) {
    err << texts::kProgram << ": " << parsed.failure.front().message << "\n\n" << texts::kUsage;
    return kBadArguments;
  }
  if (options.help) {
    out << texts::kUsage;
    return kAllSucceeded;
  }
  return RunFiles(options, out, err);
}

}  // namespace quelvar
