#pragma once

#include <string>

namespace quelvar {

// The message of a file-system error (errno) met while opening, reading or writing `name`:
//   ENOENT -> "File not found" ("Invalid filename" when the file's folder is missing),
//   EMFILE -> "Too many open files", EACCES/EROFS/EISDIR -> "File access denied",
//   ENOSPC -> "I/O error 112", others "I/O error N" with a fixed N per error.
std::string FileErrorMessage(int error, const std::string& name);

// Throws Failure with that message.
[[noreturn]] void ThrowFileError(int error, const std::string& name);

}  // namespace quelvar
