#include "cli/attempt.h"

#include <exception>
#include <optional>
#include <sstream>
#include <string_view>

#include "cli/calculator_texts.h"
#include "cli/thread_kept.h"
#include "core/table_text.h"

namespace quelvar {
namespace {

namespace texts = calculator_texts;

// A place without the file's name: "3: MESSAGE: "TEXT"", "MESSAGE" for the file as a whole.
std::string Place(const LineProblem& problem, const char* linePrefix) {
  std::string placed;
  if (problem.line > 0) placed += linePrefix + std::to_string(problem.line) + ": ";
  placed += problem.message;
  if (!problem.text.empty()) placed += ": \"" + PrintableText(problem.text) + "\"";
  return placed;
}

}  // namespace

WriteFailure::WriteFailure(std::string file, const Failure& write, const std::string& madeFor)
    : Failure(write.Kind(), MessageAndReason(write) + texts::WritingFor(madeFor), write.Row(),
              write.Cause() ? std::make_shared<Failure>(*write.Cause()) : nullptr, write.Detail(),
              write.Reason()),
      file_(std::move(file)) {}

// One stream per thread serves all its steps (setting one up costs more than reading a small file);
// no step changes its formatting. A step inside a step gets a stream of its own.
Outcome Attempt(const std::function<void(std::ostream&)>& step) {
  thread_local ThreadKept<std::ostringstream> reused;
  thread_local bool reusedTaken = false;
  std::optional<std::ostringstream> own;
  const bool reusing = !reusedTaken;
  std::ostringstream& output = reusing ? reused.Get() : own.emplace();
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
    const auto* placed = dynamic_cast<const LineFailure*>(&failure);
    const auto* written = dynamic_cast<const WriteFailure*>(&failure);
    return {"", failure.what(), placed ? placed->problems() : std::vector<LineProblem>(),
            written ? written->File() : ""};
  }
  return {output.str(), std::nullopt, {}};
}

bool Emit(const std::string& name, const Outcome& outcome, const ModeSteps& mode, std::ostream& out,
          std::ostream& err) {
  if (!outcome.failure) {
    out << outcome.output;
    return true;
  }
  const std::string& failed = outcome.failedFile.empty() ? name : outcome.failedFile;
  if (mode.failure) mode.failure(failed, FailureRecord(outcome), out);
  out.flush();
  // A file's name, and a message that holds one, may carry any byte but "/" and NUL.
  const std::string shown = PrintableText(failed);
  if (outcome.places.empty()) err << shown << ": " << PrintableText(*outcome.failure) << '\n';
  for (const LineProblem& problem : outcome.places) {
    err << shown << (problem.line > 0 ? ":" : ": ") << PrintableText(Place(problem, "")) << '\n';
  }
  return false;
}

std::string FailureRecord(const Outcome& outcome) {
  if (outcome.places.empty()) return outcome.failure.value_or("");
  std::string record;
  for (const LineProblem& problem : outcome.places)
    record += (record.empty() ? "" : texts::kPlaceSeparator) + Place(problem, texts::kLine);
  return record;
}

}  // namespace quelvar
