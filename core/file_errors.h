#pragma once

#include <string>

namespace quelvar {

class Failure;

// The message of a file-system error (errno) met while opening, reading or writing `name`:
//   ENOENT -> "File not found" ("Invalid filename" when the file's folder is missing),
//   EMFILE -> "Too many open files", EACCES/EROFS/EISDIR -> "File access denied",
//   ENOSPC -> "I/O error 112", others "I/O error N" with a fixed N per error.
std::string FileErrorMessage(int error, const std::string& name);

// The system's own description of the error ("No space left on device"), for saying why beside the
// fixed message; "" for an error the system does not name.
std::string FileErrorReason(int error);

// The failure of that message, carrying the reason (Failure::Reason()).
Failure FileFailure(int error, const std::string& name);

// Throws that failure.
[[noreturn]] void ThrowFileError(int error, const std::string& name);

}  // namespace quelvar
