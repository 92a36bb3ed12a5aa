#include "cli/calculator.h"

#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>

#include "cli/calculator_texts.h"
#include "cli/folder_files.h"
#include "cli/modes.h"
#include "cli/options.h"

namespace quelvar {
namespace {

namespace texts = calculator_texts;

// What one step gave: all it wrote, or the message it failed with (and then nothing it wrote).
struct Outcome {
  std::string output;
  std::optional<std::string> failure;
};

// Runs a step into its own buffer. The calculator's one catch: whatever fails, from the arguments to
// the last file, ends here as a message.
Outcome Attempt(const std::function<void(std::ostream&)>& step) {
  std::ostringstream output;
  try {
    step(output);
  } catch (const std::exception& failure) {
    return {"", failure.what()};
  }
  return {output.str(), std::nullopt};
}

// Writes what `name` gave, in its place in the output. A failure goes to `err` as "NAME: MESSAGE",
// after the output before it has been flushed (so the two keep their order on one terminal), and
// into the output as the mode records it. Returns whether it succeeded.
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

// The files an argument stands for: itself, or the files in a folder for a mode that takes folders.
std::vector<std::string> FilesOf(const std::string& argument, const ModeSteps& mode) {
  std::error_code ignored;  // what cannot be examined is taken as a file, and fails as one
  if (mode.takesFolders && std::filesystem::is_directory(argument, ignored)) return FolderFiles(argument);
  return {argument};
}

// Each file is processed on its own, into its own buffer, so the files could be processed in any
// order, or at once, as long as their buffers are emitted in this order. A document mode keeps each
// file's part, or its failure, for the document written after the last file.
int RunFiles(const Options& options, std::ostream& out, std::ostream& err) {
  const ModeSteps& mode = StepsOf(options.mode);
  if (mode.begin) mode.begin(options, out);
  bool allSucceeded = true;
  std::vector<ReportProfile> parts;
  for (const std::string& argument : options.files) {
    std::vector<std::string> files;
    if (!Emit(argument, Attempt([&](std::ostream&) { files = FilesOf(argument, mode); }), mode, out, err)) {
      allSucceeded = false;
      continue;
    }
    for (const std::string& file : files) {
      const Outcome outcome = Attempt([&](std::ostream& output) {
        if (mode.document) {
          parts.push_back(mode.document->part(file, options));
        } else {
          mode.file(file, options, output);
        }
      });
      if (!Emit(file, outcome, mode, out, err)) {
        allSucceeded = false;
        if (mode.document) parts.push_back(mode.document->failedPart(file, *outcome.failure));
      }
    }
  }
  if (mode.document) {
    const Outcome written = Attempt([&](std::ostream&) { mode.document->write(options, parts); });
    if (!Emit(options.reportFile, written, mode, out, err)) allSucceeded = false;
  }
  return allSucceeded ? kAllSucceeded : kSomeFailed;
}

}  // namespace

int RunCalculator(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options options;
  const Outcome parsed = Attempt([&](std::ostream&) { options = ParseOptions(args); });
  if (parsed.failure) {
    err << texts::kProgram << ": " << *parsed.failure << "\n\n" << texts::kUsage;
    return kBadArguments;
  }
  if (options.help) {
    out << texts::kUsage;
    return kAllSucceeded;
  }
  return RunFiles(options, out, err);
}

}  // namespace quelvar
