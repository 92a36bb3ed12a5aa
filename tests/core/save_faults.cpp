/*
 * Stands between the code under test and the system calls of a save, to record them and make
 * chosen ones fail. The linker's wrap option sends a call of open to __wrap_open, which asks Fails
 * and then either returns -1 with errno set or goes on to __real_open; the other calls work alike.
 * StartCalls sets the plan and begins the record, and StopCalls ends it and returns the calls. All
 * state is in plain globals without a lock, so calls must not come from several threads at once
 * while recording.
 */
#include "tests/core/save_faults.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <map>
#include <optional>
#include <utility>

namespace quelvar::test {
namespace {

// While this is false the wrappers pass calls on uncounted, so a test's own file work before
// StartCalls and after StopCalls is not disturbed.
bool recording = false;
std::vector<Fault> planned;
std::vector<Call> calls;
// Counted for each kind of call separately, from 1, with failed calls included.
std::map<Call, int> counts;
struct Action {
  Call call;
  int nth;
  std::function<void()> run;
};
// Holds one action at most; another BeforeCall replaces it. StopCalls drops it but StartCalls does
// not, so it may be set before the recording starts.
std::optional<Action> action;

// Records the call; true when it is to fail (errno then set).
bool Fails(Call call) {
  if (!recording) return false;
  calls.push_back(call);
  const int n = ++counts[call];
  if (action && action->call == call && action->nth == n) {
    // Recording pauses while the action runs, so the file calls it makes itself are neither
    // recorded nor failed and cannot set it off again.
    recording = false;
    action->run();
    recording = true;
  }
  for (const Fault& fault : planned) {
    // An nth of 0 plans no failure. With nth 2 the second call of that kind fails, and with sticky
    // all later ones too. The first fault that matches supplies errno.
    if (fault.nth == 0 || call != fault.call || n < fault.nth || (n > fault.nth && !fault.sticky)) continue;
    errno = fault.error;
    return true;
  }
  return false;
}

}  // namespace

// The value of call is the index, unchecked, so the names must stand in the order of Call's
// values; a new value needs its name at the same place.
const char* NameOf(Call call) {
  static const char* const kNames[] = {"open",       "openat",     "read",      "pread",     "write",
                                       "pwrite",     "ftruncate",  "fsync",     "close",     "renameat",
                                       "fchmod",     "fchown",     "renameat2", "linkat",    "unlinkat",
                                       "readlinkat", "flistxattr", "fgetxattr", "fsetxattr", "fremovexattr"};
  return kNames[static_cast<int>(call)];
}

void StartCalls(Fault fault) { StartCalls(std::vector<Fault>{fault}); }

// Drops the plan and record of an earlier run and resets the counts, so that nth counts from here.
void StartCalls(std::vector<Fault> faults) {
  planned = std::move(faults);
  calls.clear();
  counts.clear();
  recording = true;
}

// Returns a copy; the record itself stays until the next StartCalls.
std::vector<Call> StopCalls() {
  recording = false;
  action.reset();
  return calls;
}

// The action runs just before the nth call of that kind reaches the system, which lets a test
// change files in the middle of a save.
void BeforeCall(Call call, int nth, std::function<void()> run) { action = Action{call, nth, std::move(run)}; }

}  // namespace quelvar::test

using quelvar::test::Call;
using quelvar::test::Fails;

extern "C" {
// The linker binds the __real_ names to the functions that were wrapped. It matches plain symbol
// names, so these declarations and the wrappers need C linkage.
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
int __real_renameat2(int from, const char* fromName, int to, const char* toName, unsigned flags);
int __real_linkat(int from, const char* fromName, int to, const char* toName, int flags);
int __real_unlinkat(int folder, const char* name, int flags);
ssize_t __real_readlinkat(int folder, const char* name, char* buffer, size_t size);
ssize_t __real_flistxattr(int fd, char* list, size_t size);
ssize_t __real_fgetxattr(int fd, const char* name, void* value, size_t size);
int __real_fsetxattr(int fd, const char* name, const void* value, size_t size, int flags);
int __real_fremovexattr(int fd, const char* name);

// The mode argument is there only when a file may be created.
static mode_t ModeArgument(int flags, va_list arguments) {
  return (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(arguments, unsigned)) : 0;
}

// A call that is to fail does not reach the system, so no file is made and no descriptor is left
// open. Only close does its work even then.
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
// What the system returns is passed on as it is, including a count smaller than size.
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
  // The real close may set errno itself, so the planned error is kept and put back after it.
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
// Counted apart from renameat, so a test can fail one and let the other through.
int __wrap_renameat2(int from, const char* fromName, int to, const char* toName, unsigned flags) {
  return Fails(Call::kRenameat2) ? -1 : __real_renameat2(from, fromName, to, toName, flags);
}
int __wrap_linkat(int from, const char* fromName, int to, const char* toName, int flags) {
  return Fails(Call::kLinkat) ? -1 : __real_linkat(from, fromName, to, toName, flags);
}
int __wrap_unlinkat(int folder, const char* name, int flags) {
  return Fails(Call::kUnlinkat) ? -1 : __real_unlinkat(folder, name, flags);
}
ssize_t __wrap_readlinkat(int folder, const char* name, char* buffer, size_t size) {
  return Fails(Call::kReadlinkat) ? -1 : __real_readlinkat(folder, name, buffer, size);
}
// A size of 0 only asks for the length needed. A caller that asks first and then reads makes two
// calls, and both count towards nth; the same holds for fgetxattr.
ssize_t __wrap_flistxattr(int fd, char* list, size_t size) {
  return Fails(Call::kFlistxattr) ? -1 : __real_flistxattr(fd, list, size);
}
ssize_t __wrap_fgetxattr(int fd, const char* name, void* value, size_t size) {
  return Fails(Call::kFgetxattr) ? -1 : __real_fgetxattr(fd, name, value, size);
}
int __wrap_fsetxattr(int fd, const char* name, const void* value, size_t size, int flags) {
  return Fails(Call::kFsetxattr) ? -1 : __real_fsetxattr(fd, name, value, size, flags);
}
int __wrap_fremovexattr(int fd, const char* name) {
  return Fails(Call::kFremovexattr) ? -1 : __real_fremovexattr(fd, name);
}
}
