#pragma once

#include <cstddef>

namespace quelvar {

// Whether the standard stream (1 output, 2 error) is a terminal, whose lines are written as they end.
bool IsTerminal(int stream);

// Writes all `size` bytes to the standard stream, waiting where it is not ready; false with the errno in
// `error` when a write fails. A console takes the UTF-8 text as characters, so that Chinese names and
// "‰" show; a file or a pipe gets the bytes as they are.
bool WriteStream(int stream, const char* data, std::size_t size, int& error);

// Whether text for the standard stream must go through WriteStream to show right: a console that
// takes characters, not bytes. False on systems whose terminals take UTF-8 bytes.
bool NeedsConsoleWrite(int stream);

}  // namespace quelvar
