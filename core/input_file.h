#pragma once

#include <sys/stat.h>

#include <chrono>
#include <string>

#include "core/file_descriptor.h"

namespace quelvar {

// How long a named pipe is waited on for its first bytes (or for its writer to close it), as
// kNothingWrittenToPipe says.
inline constexpr std::chrono::milliseconds kPipeWait{5000};

// A file opened for reading, closed on every way out; its errors are thrown with the file's message.
// Opening never waits: opening a named pipe (a FIFO) waits for a writer, for ever if no program ever
// opens it for writing. A named pipe is then waited on for at most `pipeWait` for its first bytes, or
// for its writer to close it, and fails with kNothingWrittenToPipe when neither comes; an unnamed pipe
// (a process substitution's /dev/fd/N, standard input) has a writer from the start and is read as it
// comes. `seen` is the file's status from before the open, when there is one: a regular file seen
// there is not looked at again (were a pipe put in its place since, its reads would fail, not wait).
class InputFile {
 public:
  explicit InputFile(const std::string& name, const struct stat* seen = nullptr,
                     std::chrono::milliseconds pipeWait = kPipeWait);
  int fd() const { return fd_.get(); }

 private:
  Descriptor fd_;
};

}  // namespace quelvar
