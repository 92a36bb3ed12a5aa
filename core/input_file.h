#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/platform/file_status.h"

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
// The file is open for others to read, write, rename and remove while it is read.
class InputFile {
 public:
  explicit InputFile(const std::string& name, const FileStatus* seen = nullptr,
                     std::chrono::milliseconds pipeWait = kPipeWait);
  ~InputFile();
  InputFile(InputFile&& other) noexcept;
  InputFile& operator=(InputFile&&) = delete;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // The regular file `name`, open without waiting on anything; nothing when it is no regular file or
  // cannot be opened (then `openError`, where given, is the open's errno; 0 for no regular file).
  static std::optional<InputFile> OpenRegular(const std::string& name, int* openError = nullptr);

  // Reads up to `size` bytes; 0 at the end. Errors are thrown with the file's message.
  std::size_t Read(char* into, std::size_t size);
  // Reads up to `size` bytes from `offset` on; 0 at the end. Errors are thrown as Read's are.
  std::size_t ReadAt(char* into, std::size_t size, std::int64_t offset);
  // The open file's status; errors are thrown with the file's message.
  FileStatus Status() const;

  // The system's descriptor (POSIX) of the open file.
  int fd() const { return static_cast<int>(handle_); }

 private:
  struct Opened {};
  InputFile(Opened, std::intptr_t handle, const std::string& name) : handle_(handle), name_(name) {}

  std::intptr_t handle_;
  std::string name_;
};

// The bytes of the file `name` as InputFile reads them, up to the end or until more than `limit` are
// read (the caller tells a file too large by its size).
std::string ReadFileBytes(const std::string& name, std::size_t limit);

}  // namespace quelvar
