#include "core/input_file.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "core/failure.h"
#include "core/file_errors.h"
#include "core/platform/posix/file_status.h"

namespace quelvar {
namespace {

// A pipe with a name in a folder, rather than one made by pipe() (which lives in the kernel's pipe
// file system and had its writer from the start).
bool IsNamedPipe(int fd) {
  struct statfs fileSystem {};
  return fstatfs(fd, &fileSystem) == 0 && fileSystem.f_type != PIPEFS_MAGIC;
}

// Whether the pipe has bytes to read, or its writer has come and gone, within `wait`. A pipe opened
// without waiting and not yet written to reports neither (no hang-up before a writer has been).
bool Written(int fd, std::chrono::milliseconds wait) {
  const auto until = std::chrono::steady_clock::now() + wait;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    pollfd polled{fd, POLLIN, 0};
    const int ready = poll(&polled, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
    if (ready > 0) return true;
    if (ready == 0) return false;
    if (errno != EINTR) return true;  // the read that follows tells what is wrong
  }
}

}  // namespace

InputFile::InputFile(const std::string& name, const FileStatus* seen, std::chrono::milliseconds pipeWait)
    : handle_(open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)), name_(name) {
  if (fd() < 0) ThrowFileError(errno, name);
  if (seen && seen->Regular()) return;  // O_NONBLOCK does nothing to a regular file's reads
  struct stat status {};
  if (fstat(fd(), &status) != 0 || S_ISREG(status.st_mode)) return;
  if (S_ISFIFO(status.st_mode) && IsNamedPipe(fd()) && !Written(fd(), pipeWait)) {
    close(fd());
    throw Failure(FailureKind::kNothingWrittenToPipe, kNothingWrittenToPipe);
  }
  // From here on, reads wait for the bytes as a plain open's would.
  const int flags = fcntl(fd(), F_GETFL);
  if (flags < 0 || fcntl(fd(), F_SETFL, flags & ~O_NONBLOCK) < 0) {
    const int error = errno;
    close(fd());
    ThrowFileError(error, name);
  }
}

InputFile::~InputFile() {
  if (handle_ >= 0) close(fd());
}

InputFile::InputFile(InputFile&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)), name_(std::move(other.name_)) {}

std::optional<InputFile> InputFile::OpenRegular(const std::string& name, int* openError) {
  const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (openError) *openError = fd < 0 ? errno : 0;
  if (fd < 0) return std::nullopt;
  InputFile file(Opened{}, fd, name);
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return file;
}

std::size_t InputFile::Read(char* into, std::size_t size) {
  for (;;) {
    const ssize_t got = read(fd(), into, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) ThrowFileError(errno, name_);
  }
}

std::size_t InputFile::ReadAt(char* into, std::size_t size, std::int64_t offset) {
  for (;;) {
    const ssize_t got = pread(fd(), into, size, static_cast<off_t>(offset));
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) ThrowFileError(errno, name_);
  }
}

FileStatus InputFile::Status() const {
  struct stat status {};
  if (fstat(fd(), &status) != 0) ThrowFileError(errno, name_);
  return StatusFrom(status);
}

}  // namespace quelvar
