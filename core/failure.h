#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace quelvar {

// What a failure is about, beside its text. The texts of the platform's own errors (file system,
// conversions, the grid's index check) are the same in every program: kAsGiven. The messages this
// program added itself carry their kind and facts, so that each program can word them in its own
// language: the calculator prints the English text, the window words them in Chinese.
enum class FailureKind {
  kAsGiven,             // the text is shown as it stands
  kTooFewNodes,         // the computation needs at least two nodes
  kTooManyNodes,        // a file of more than 1001 nodes
  kFolderNotANodeFile,  // what is not a node file at all
  kDeviceNotANodeFile,
  kNoNodeWithin64MiB,
  kUtf16WithoutMark,
  kRowRefused,                 // a grid row the writer refuses: Row() says which, in what and why
  kRowWouldNotLoad,            // the saved file would fail to load at Row().row, with Cause()
  kOldContentsNotWrittenBack,  // a write in place failed (Cause()) and the old bytes are not back;
                               // Detail(): the copy that keeps them, or ""
  kOldCopyNotRemoved,          // a write in place succeeded, but its copy of the old bytes, Detail(),
                               // could not be removed (Cause())
  kTableProblems,              // a table that cannot be a profile: a TableFailure (table_problem.h)
  kTableTooLarge,
  kNothingWrittenToPipe,  // a named pipe that nothing wrote to in time (input_file.h)
};
// The last kind above, for the test that every kind has its Chinese text in the window.
inline constexpr FailureKind kLastFailureKind = FailureKind::kNothingWrittenToPipe;

// The cell of a refused row, and why it would not read back as the same node.
enum class RowPart { kDistance, kElevation, kDistanceStep, kNode };
enum class RowProblem { kNotANumber, kTooLong, kTooLarge, kNotShownAsSaved };
struct RowFacts {
  int row = 0;
  RowPart part = RowPart::kDistance;
  RowProblem problem = RowProblem::kNotANumber;
};

class Failure;

// What a failure carries beside its text. A plain base of Failure, so that constructing a failure
// touches no member of the polymorphic class itself (which the sanitizer's type check would verify,
// needing file descriptors that a failure for want of them has not got).
struct FailureFacts {
  FailureKind kind_ = FailureKind::kAsGiven;
  RowFacts row_;
  std::shared_ptr<const Failure> cause_;
  std::string detail_;
  std::string reason_;
};

// A failure of the program's own operations. The message is the English text, word for word, that
// the calculator prints; every such text of the core is below, and nowhere else.
class Failure : private FailureFacts, public std::runtime_error {
 public:
  explicit Failure(const std::string& message) : std::runtime_error(message) {}
  Failure(FailureKind kind, const std::string& message, RowFacts row = {},
          std::shared_ptr<const Failure> cause = nullptr, std::string detail = {}, std::string reason = {})
      : FailureFacts{kind, row, std::move(cause), std::move(detail), std::move(reason)},
        std::runtime_error(message) {}

  FailureKind Kind() const { return kind_; }
  const RowFacts& Row() const { return row_; }
  const Failure* Cause() const { return cause_.get(); }
  const std::string& Detail() const { return detail_; }
  // Why the system refused, in its own words ("No space left on device"), for a file-system error
  // whose message is one of the fixed texts below; "" for other failures.
  const std::string& Reason() const { return reason_; }
};

// A failure's message with the system's reason after it where the message is only a number, for the
// calculator, which shows the fixed file messages: "I/O error 112: No space left on device". The
// worded ones ("File access denied") stand alone: the system's errno would not be the whole story
// for a folder or a device refused as no regular file.
std::string MessageAndReason(const Failure& failure);

// A problem met at a place in a file: its line (from 1; 0 for the file as a whole), the text there
// (may be empty) and the message.
struct LineProblem {
  int line = 0;
  std::string text;
  std::string message;
};

// A failure with the places it was met at; what() is the first problem's message, Kind() the kind
// of that failure (a node file's "Too many nodes" stays kTooManyNodes).
class LineFailure : public Failure {
 public:
  explicit LineFailure(std::vector<LineProblem> problems, FailureKind kind = FailureKind::kAsGiven)
      : Failure(kind, problems.empty() ? std::string() : problems.front().message),
        problems_(std::move(problems)) {}
  const std::vector<LineProblem>& problems() const { return problems_; }

 private:
  std::vector<LineProblem> problems_;
};

inline constexpr const char* kFloatingPointOverflow = "Floating point overflow";
inline constexpr const char* kDivisionByZero = "Floating point division by zero";
inline constexpr const char* kInvalidOperation = "Invalid floating point operation";
inline constexpr const char* kInvalidNumericInput = "Invalid numeric input";
inline constexpr const char* kGridIndexOutOfRange = "Grid index out of range";
inline constexpr const char* kTooFewNodes = "A profile needs at least two nodes";
inline constexpr const char* kTooManyNodes = "Too many nodes: a profile holds at most 1001";
inline Failure TooFewNodes() { return Failure(FailureKind::kTooFewNodes, kTooFewNodes); }
inline Failure TooManyNodes() { return Failure(FailureKind::kTooManyNodes, kTooManyNodes); }

// What is not a node file at all (the calculator is given any path; the window loads regular files only).
inline constexpr const char* kFolderNotANodeFile = "Not a node file: a folder";
inline constexpr const char* kDeviceNotANodeFile = "Not a node file: a device";
inline constexpr const char* kNoNodeWithin64MiB = "Not a node file: 64 MiB without a node";
inline Failure NoNodeWithin64MiB() { return Failure(FailureKind::kNoNodeWithin64MiB, kNoNodeWithin64MiB); }
inline constexpr const char* kUtf16WithoutMark =
    "Not a node file as it stands: UTF-16 text without a byte-order mark (save it as ANSI or UTF-8 text)";

// File-system errors (file_errors.h maps each system error onto one of them).
inline constexpr const char* kFileNotFound = "File not found";
inline constexpr const char* kInvalidFilename = "Invalid filename";
inline constexpr const char* kTooManyOpenFiles = "Too many open files";
inline constexpr const char* kFileAccessDenied = "File access denied";
inline constexpr const char* kNothingWrittenToPipe = "Nothing was written to the pipe within 5 seconds";
inline constexpr const char* kIoErrorPrefix = "I/O error ";
inline std::string IoErrorMessage(int code) { return kIoErrorPrefix + std::to_string(code); }
// A write in place that failed and could not even put the old bytes back (the copy's path, if one was made).
inline Failure OldContentsNotWrittenBack(const Failure& write, const std::string& copy) {
  const std::string text = std::string(write.what()) + ". The old contents could not be written back" +
                           (copy.empty() ? std::string() : "; they are kept in " + copy);
  return Failure(FailureKind::kOldContentsNotWrittenBack, text, {}, std::make_shared<Failure>(write), copy,
                 write.Reason());
}
// A write in place that succeeded, but whose copy of the old contents stayed: the file is saved, the
// copy is to be removed by hand.
inline Failure OldCopyNotRemoved(const Failure& removal, const std::string& copy) {
  const std::string text =
      std::string("The file is saved, but the copy of its old contents could not be removed (") +
      removal.what() + "): " + copy;
  return Failure(FailureKind::kOldCopyNotRemoved, text, {}, std::make_shared<Failure>(removal), copy,
                 removal.Reason());
}

// The warning of a cell typed longer than its limit, in GB2312: "注意" and "数据宽度不能超过12个字符.".
inline constexpr const char* kLengthWarningCaption = "\xD7\xA2\xD2\xE2";
inline constexpr const char* kLengthWarningText =
    "\xCA\xFD\xBE\xDD\xBF\xED\xB6\xC8\xB2\xBB\xC4\xDC\xB3\xAC\xB9\xFD"
    "12\xB8\xF6\xD7\xD6\xB7\xFB.";

// A grid row the writer refuses, because it would not read back as the same node:
//   RowRefusal(7, RowPart::kElevation, RowProblem::kNotANumber) -> "Row 7: the elevation is not a number"
// The words, in the order of RowPart and RowProblem (the table messages below use them too).
inline constexpr const char* kDistance = "distance";
inline constexpr const char* kElevation = "elevation";
inline constexpr const char* kDistanceStep = "distance step from the row before";
inline constexpr const char* kNode = "node";
inline constexpr const char* kNotANumber = "is not a number";
inline constexpr const char* kTooLong = "is too long";
inline constexpr const char* kTooLarge = "is too large";
inline constexpr const char* kNotShownAsSaved = "does not read back as it is shown";
inline std::string RowRefusalText(const RowFacts& facts) {
  static constexpr const char* kParts[] = {kDistance, kElevation, kDistanceStep, kNode};
  static constexpr const char* kProblems[] = {kNotANumber, kTooLong, kTooLarge, kNotShownAsSaved};
  return "Row " + std::to_string(facts.row) + ": the " + kParts[static_cast<int>(facts.part)] + " " +
         kProblems[static_cast<int>(facts.problem)];
}
inline Failure RowRefusal(int row, RowPart part, RowProblem problem) {
  const RowFacts facts{row, part, problem};
  return Failure(FailureKind::kRowRefused, RowRefusalText(facts), facts);
}
// The file would fail to load at the row: "Row 1002: Too many nodes: a profile holds at most 1001".
inline Failure RowRefusal(int row, const Failure& loadFailure) {
  return Failure(FailureKind::kRowWouldNotLoad, "Row " + std::to_string(row) + ": " + loadFailure.what(),
                 {row}, std::make_shared<Failure>(loadFailure));
}

// Reading a table (a spreadsheet's CSV, a GIS or survey export) as a profile. Each names the line of
// the table it was met on (TableProblem); `what` is kDistance or kElevation.
inline constexpr const char* kTableTooLarge = "The table is too large (over 16 MiB) to be a profile";
inline constexpr const char* kTableEmpty = "The table holds no nodes";
inline constexpr const char* kTableUnclosedQuote = "A quoted field is not closed";
inline constexpr const char* kTableOneNumber =
    "The row holds one number: a distance and an elevation are needed";
inline constexpr const char* kTableColumnsNotChosen =
    "The rows hold more than two columns and no header names them: choose the columns";
inline std::string TableNotText(const char* encoding) {
  return std::string("The line is not ") + encoding + " text";
}
inline std::string TableMissing(const char* what) { return std::string("The row has no ") + what; }
inline std::string TableNotANumber(const char* what) {
  return std::string("The ") + what + " " + kNotANumber;
}
inline std::string TableTooLarge(const char* what) {
  return std::string("The ") + what + " " + kTooLarge + " for a profile (at most about 1.7e38)";
}
inline std::string TableNoColumnNamed(const char* what) {
  return std::string("The header names no ") + what + " column: choose the columns";
}
inline std::string TableNoSuchColumn(const std::string& name) {
  return "The header has no column \"" + name + "\"";
}
inline std::string TableNoHeader(const std::string& name) {
  return "The table has no header to name the column \"" + name + "\"";
}
inline std::string TableNoColumnNumber(std::size_t position) {
  return "The table has no column " + std::to_string(position);
}
inline constexpr const char* kTableSameColumn = "The distance and the elevation are the same column";
// The grid shows distances with 2 decimals and elevations with 3: a number with more would be rounded.
inline std::string TableShownOtherwise(const char* what, int decimals) {
  return std::string("The ") + what + " has more decimals than the grid shows (" + std::to_string(decimals) +
         ")";
}

}  // namespace quelvar
