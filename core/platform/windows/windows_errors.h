#pragma once

#include <string>

namespace quelvar {

class Failure;

// The system's own description of the Windows error `code`, in UTF-8, without its closing period.
std::string WindowsErrorText(unsigned long code);

// The errno a Windows error code stands for, so that it gets the message the same error gets on
// every system (file_errors.h); EIO for a code no errno stands for.
int ErrnoOf(unsigned long code);

// The failure of the Windows error `code` met with the file `name`: the message of its errno ("I/O
// error" and the code itself for a code no errno stands for), and the system's own description as
// the reason (a sharing violation says the file is open elsewhere).
Failure WindowsFailure(unsigned long code, const std::string& name);
[[noreturn]] void ThrowWindowsError(unsigned long code, const std::string& name);

}  // namespace quelvar
