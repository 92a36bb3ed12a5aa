#pragma once

#include <stdexcept>
#include <string>

namespace quelvar {

// A failure of the program's own operations. The message is the text the user sees, word for word;
// the window's error report and the calculator print it unchanged. Every such text of the core is
// below, and nowhere else.
class Failure : public std::runtime_error {
 public:
  explicit Failure(const std::string& message) : std::runtime_error(message) {}
};

inline constexpr const char* kFloatingPointOverflow = "Floating point overflow";
inline constexpr const char* kDivisionByZero = "Floating point division by zero";
inline constexpr const char* kInvalidOperation = "Invalid floating point operation";
inline constexpr const char* kInvalidNumericInput = "Invalid numeric input";
inline constexpr const char* kGridIndexOutOfRange = "Grid index out of range";
inline constexpr const char* kTooFewNodes = "A profile needs at least two nodes";
inline constexpr const char* kTooManyNodes = "Too many nodes: a profile holds at most 1001";

// What is not a node file at all (the calculator is given any path; the window loads regular files only).
inline constexpr const char* kFolderNotANodeFile = "Not a node file: a folder";
inline constexpr const char* kDeviceNotANodeFile = "Not a node file: a device";
inline constexpr const char* kNoNodeWithin64MiB = "Not a node file: 64 MiB without a node";
inline constexpr const char* kUtf16WithoutMark =
    "Not a node file as it stands: UTF-16 text without a byte-order mark (save it as ANSI or UTF-8 text)";

// File-system errors (file_errors.h maps each system error onto one of them).
inline constexpr const char* kFileNotFound = "File not found";
inline constexpr const char* kInvalidFilename = "Invalid filename";
inline constexpr const char* kTooManyOpenFiles = "Too many open files";
inline constexpr const char* kFileAccessDenied = "File access denied";
inline std::string IoErrorMessage(int code) { return "I/O error " + std::to_string(code); }
// A write in place that failed and could not even put the old bytes back (the copy's path, if one was made).
inline std::string OldContentsNotWrittenBack(const std::string& message, const std::string& copy) {
  return message + ". The old contents could not be written back" +
         (copy.empty() ? std::string() : "; they are kept in " + copy);
}

// The warning of a cell typed longer than its limit, in GB2312: "注意" and "数据宽度不能超过12个字符.".
inline constexpr const char* kLengthWarningCaption = "\xD7\xA2\xD2\xE2";
inline constexpr const char* kLengthWarningText =
    "\xCA\xFD\xBE\xDD\xBF\xED\xB6\xC8\xB2\xBB\xC4\xDC\xB3\xAC\xB9\xFD"
    "12\xB8\xF6\xD7\xD6\xB7\xFB.";

// A grid row the writer refuses, because it would not read back as the same node:
//   RowRefusal(7, kElevation, kNotANumber) -> "Row 7: the elevation is not a number"
inline constexpr const char* kDistance = "distance";
inline constexpr const char* kElevation = "elevation";
inline constexpr const char* kNotANumber = "is not a number";
inline constexpr const char* kTooLong = "is too long";
inline constexpr const char* kTooLarge = "is too large";
inline constexpr const char* kDistanceStep = "distance step from the row before";
inline constexpr const char* kNode = "node";
inline constexpr const char* kNotShownAsSaved = "does not read back as it is shown";
inline std::string RowRefusal(int row, const char* what, const char* problem) {
  return "Row " + std::to_string(row) + ": the " + what + " " + problem;
}
// The file would fail to load at the row: "Row 1002: Too many nodes: a profile holds at most 1001".
inline std::string RowRefusal(int row, const std::string& loadFailure) {
  return "Row " + std::to_string(row) + ": " + loadFailure;
}

}  // namespace quelvar
