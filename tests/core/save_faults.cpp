#include "tests/core/save_faults.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <map>

namespace quelvar::test {
namespace {

bool recording = false;
Fault planned{Call::kOpen, 0, 0};
std::vector<Call> calls;
std::map<Call, int> counts;

// Records the call; true when it is to fail (errno then set).
bool Fails(Call call) {
  if (!recording) return false;
  calls.push_back(call);
  const int n = ++counts[call];
  if (planned.nth == 0 || call != planned.call || n < planned.nth || (n > planned.nth && !planned.sticky)) {
    return false;
  }
  errno = planned.error;
  return true;
}

}  // namespace

const char* NameOf(Call call) {
  static const char* const kNames[] = {"open",      "openat", "read",  "pread",    "write",  "pwrite",
                                       "ftruncate", "fsync",  "close", "renameat", "fchmod", "fchown"};
  return kNames[static_cast<int>(call)];
}

void StartCalls(Fault fault) {
  planned = fault;
  calls.clear();
  counts.clear();
  recording = true;
}

std::vector<Call> StopCalls() {
  recording = false;
  return calls;
}

}  // namespace quelvar::test

using quelvar::test::Call;
using quelvar::test::Fails;

extern "C" {
int __real_open(const char* path, int flags, ...);
int __real_openat(int folder, const char* path, int flags, ...);
ssize_t __real_read(int fd, void* buffer, size_t size);
ssize_t __real_pread(int fd, void* buffer, size_t size, off_t at);
ssize_t __real_write(int fd, const void* buffer, size_t size);
ssize_t __real_pwrite(int fd, const void* buffer, size_t size, off_t at);
int __real_ftruncate(int fd, off_t size);
int __real_fsync(int fd);
int __real_close(int fd);
int __real_renameat(int from, const char* fromName, int to, const char* toName);
int __real_fchmod(int fd, mode_t mode);
int __real_fchown(int fd, uid_t owner, gid_t group);

// The mode argument is there only when a file may be created.
static mode_t ModeArgument(int flags, va_list arguments) {
  return (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(arguments, unsigned)) : 0;
}

int __wrap_open(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeArgument(flags, arguments);
  va_end(arguments);
  return Fails(Call::kOpen) ? -1 : __real_open(path, flags, mode);
}
int __wrap_openat(int folder, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeArgument(flags, arguments);
  va_end(arguments);
  return Fails(Call::kOpenat) ? -1 : __real_openat(folder, path, flags, mode);
}
ssize_t __wrap_read(int fd, void* buffer, size_t size) {
  return Fails(Call::kRead) ? -1 : __real_read(fd, buffer, size);
}
ssize_t __wrap_pread(int fd, void* buffer, size_t size, off_t at) {
  return Fails(Call::kPread) ? -1 : __real_pread(fd, buffer, size, at);
}
ssize_t __wrap_write(int fd, const void* buffer, size_t size) {
  return Fails(Call::kWrite) ? -1 : __real_write(fd, buffer, size);
}
ssize_t __wrap_pwrite(int fd, const void* buffer, size_t size, off_t at) {
  return Fails(Call::kPwrite) ? -1 : __real_pwrite(fd, buffer, size, at);
}
int __wrap_ftruncate(int fd, off_t size) { return Fails(Call::kFtruncate) ? -1 : __real_ftruncate(fd, size); }
int __wrap_fsync(int fd) { return Fails(Call::kFsync) ? -1 : __real_fsync(fd); }
// A failing close still closes, as the system's does.
int __wrap_close(int fd) {
  const bool fails = Fails(Call::kClose);
  const int error = errno;
  const int result = __real_close(fd);
  if (!fails) return result;
  errno = error;
  return -1;
}
int __wrap_renameat(int from, const char* fromName, int to, const char* toName) {
  return Fails(Call::kRenameat) ? -1 : __real_renameat(from, fromName, to, toName);
}
int __wrap_fchmod(int fd, mode_t mode) { return Fails(Call::kFchmod) ? -1 : __real_fchmod(fd, mode); }
int __wrap_fchown(int fd, uid_t owner, gid_t group) {
  return Fails(Call::kFchown) ? -1 : __real_fchown(fd, owner, group);
}
}
