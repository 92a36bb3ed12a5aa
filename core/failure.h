#pragma once

#include <stdexcept>
#include <string>

namespace quelvar {

// What a failure is about, beside its text. The texts of the platform's own errors (file system,
// conversions, the grid's index check) are the same in every program: kAsGiven. The messages this
// program added itself carry their kind and facts, so that each program can word them in its own
// language: the calculator prints the English text, the window words them in Chinese.
enum class FailureKind {
  kAsGiven,       // the text is shown as it stands
  kTooFewNodes,   // the computation needs at least two nodes
  kTooManyNodes,  // a file of more than 1001 nodes
  kRowRefused,    // a grid row the writer refuses: Failure::Row() says which and why
};

// The cell of a refused row, and why it would not read back as the same node.
enum class RowPart { kDistance, kElevation };
enum class RowProblem { kNotANumber, kTooLong, kTooLarge };
struct RowFacts {
  int row = 0;
  RowPart part = RowPart::kDistance;
  RowProblem problem = RowProblem::kNotANumber;
};

// A failure of the program's own operations. The message is the English text, word for word, that
// the calculator prints; every such text of the core is below, and nowhere else.
class Failure : public std::runtime_error {
 public:
  explicit Failure(const std::string& message) : std::runtime_error(message) {}
  Failure(FailureKind kind, const std::string& message, RowFacts row = {})
      : std::runtime_error(message), kind_(kind), row_(row) {}

  FailureKind Kind() const { return kind_; }
  const RowFacts& Row() const { return row_; }

 private:
  FailureKind kind_ = FailureKind::kAsGiven;
  RowFacts row_;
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

// File-system errors (file_errors.h maps each system error onto one of them).
inline constexpr const char* kFileNotFound = "File not found";
inline constexpr const char* kInvalidFilename = "Invalid filename";
inline constexpr const char* kTooManyOpenFiles = "Too many open files";
inline constexpr const char* kFileAccessDenied = "File access denied";
inline std::string IoErrorMessage(int code) { return "I/O error " + std::to_string(code); }

// The warning of a cell typed longer than its limit, in GB2312: "注意" and "数据宽度不能超过12个字符.".
inline constexpr const char* kLengthWarningCaption = "\xD7\xA2\xD2\xE2";
inline constexpr const char* kLengthWarningText =
    "\xCA\xFD\xBE\xDD\xBF\xED\xB6\xC8\xB2\xBB\xC4\xDC\xB3\xAC\xB9\xFD"
    "12\xB8\xF6\xD7\xD6\xB7\xFB.";

// A grid row the writer refuses, because it would not read back as the same node:
//   RowRefusal(7, RowPart::kElevation, RowProblem::kNotANumber) -> "Row 7: the elevation is not a number"
inline std::string RowRefusalText(const RowFacts& facts) {
  const char* part = facts.part == RowPart::kDistance ? "distance" : "elevation";
  const char* problem = facts.problem == RowProblem::kNotANumber ? "is not a number"
                        : facts.problem == RowProblem::kTooLong  ? "is too long"
                                                                 : "is too large";
  return "Row " + std::to_string(facts.row) + ": the " + part + " " + problem;
}
inline Failure RowRefusal(int row, RowPart part, RowProblem problem) {
  const RowFacts facts{row, part, problem};
  return Failure(FailureKind::kRowRefused, RowRefusalText(facts), facts);
}

}  // namespace quelvar
