#include "cli/calculator.h"

#include <exception>
#include <filesystem>

#include "cli/attempt.h"
#include "cli/calculator_texts.h"
#include "cli/folder_files.h"
#include "cli/from_dem.h"
#include "cli/modes.h"
#include "cli/options.h"

namespace quelvar {
namespace {

namespace texts = calculator_texts;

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
  if (options.fromDem) return RunFromDem(options, out, err);
  return RunFiles(options, out, err);
}

}  // namespace quelvar
