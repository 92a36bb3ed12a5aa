#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/modes.h"
#include "core/failure.h"

namespace quelvar {

// What one step gave: all it wrote, or the message it failed with (and then nothing it wrote).
struct Outcome {
  std::string output;
  std::optional<std::string> failure;
  // A failure that names places in its file (LineFailure): each with its line, text and message.
  std::vector<LineProblem> places = {};
  // The file the failure is reported under when it is not the step's own (WriteFailure), else "".
  std::string failedFile = {};
};

// A failure to write a file the step makes for its item (the node file of a table or of a line):
// reported under that file's name, saying what it was written for, as
// "a.txt: I/O error 112 (writing the node file of big.csv)". Kind, reason and facts are the write's.
class WriteFailure : public Failure {
 public:
  WriteFailure(std::string file, const Failure& write, const std::string& madeFor);
  const std::string& File() const { return file_; }

 private:
  std::string file_;
};

// Runs a step into its own buffer. The calculator's one catch: whatever fails, from the arguments to
// the last file, ends here as a message.
Outcome Attempt(const std::function<void(std::ostream&)>& step);

// Writes what `name` gave, in its place in the output. A failure goes to `err` as "NAME: MESSAGE" (NAME
// the outcome's failedFile where it has one), or
// one "NAME:LINE: MESSAGE: "TEXT"" for each place it names (no LINE for the file as a whole, no TEXT
// where there is none; control characters escaped), after the output before it has been flushed (so
// the two keep their order on one terminal), and into the output as the mode records it (with
// FailureRecord). Returns whether it succeeded.
bool Emit(const std::string& name, const Outcome& outcome, const ModeSteps& mode, std::ostream& out,
          std::ostream& err);

// A failure as a record beside the file's name gives it (the summary's failure field, a report's
// entry): the message, or each place as "line LINE: MESSAGE: "TEXT"" joined by "; ".
std::string FailureRecord(const Outcome& outcome);

}  // namespace quelvar
