/*
 * Asks the kernel about a path, an open standard stream or the clock, and turns a `struct stat`
 * into a FileStatus. The three status queries each make one system call and pass its result
 * through Looked, which either converts the filled struct or records the errno.
 */
#include "core/platform/posix/file_status.h"

#include <unistd.h>

#include <cerrno>

namespace quelvar {
namespace {

FileType TypeOf(mode_t mode) {
  if (S_ISREG(mode)) return FileType::kRegular;
  if (S_ISDIR(mode)) return FileType::kFolder;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return FileType::kDevice;
  if (S_ISFIFO(mode)) return FileType::kPipe;
  if (S_ISLNK(mode)) return FileType::kLink;
  return FileType::kOther;
}

// Reads errno on failure, so it must follow the failed call directly: another system call in
// between could overwrite the reason.
FileStatus Looked(int result, const struct stat& status) {
  if (result == 0) return StatusFrom(status);
  FileStatus none;
  none.error = errno;
  return none;
}

}  // namespace

FileStatus StatusFrom(const struct stat& status) {
  FileStatus file;
  file.type = TypeOf(status.st_mode);
  file.device = status.st_dev;
  file.file = status.st_ino;
  file.size = status.st_size;
  file.modified = status.st_mtim;
  file.changed = status.st_ctim;
  return file;
}

FileStatus StatusOf(const std::string& path) {
  struct stat status {};
  const int result = stat(path.c_str(), &status);
  return Looked(result, status);
}

// lstat does not follow a final link, so kLink can come out here but not from StatusOf.
FileStatus EntryStatusOf(const std::string& path) {
  struct stat status {};
  const int result = lstat(path.c_str(), &status);
  return Looked(result, status);
}

FileStatus StandardStreamStatus(int stream) {
  struct stat status {};
  const int result = fstat(stream == 2 ? STDERR_FILENO : STDOUT_FILENO, &status);
  return Looked(result, status);
}

timespec TimeNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return now;
}

}  // namespace quelvar
