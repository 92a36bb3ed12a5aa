// Loaded with LD_PRELOAD into a real program run: fails the Nth call of one system call with one
// error, and counts the calls, so a test can fail every step of a save in turn.
//   QUELVAR_FAULT_CALL   write, pwrite, fsync, fdatasync, close, ftruncate, rename, renameat,
//                        renameat2 or linkat
//   QUELVAR_FAULT_NTH    the call to fail, from 1 (0 or unset: none, only counted)
//   QUELVAR_FAULT_ERRNO  the error it fails with (ENOSPC when unset)
//   QUELVAR_FAULT_COUNT  a file that gets the number of calls made, at exit
// Writes and closes of standard input, output and error are neither counted nor failed (the run's
// files are what is tested), nor closes of descriptors only read.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

static const char* watched;
static long nth;
static int error_code = ENOSPC;
static long calls;

__attribute__((constructor)) static void Start(void) {
  watched = getenv("QUELVAR_FAULT_CALL");
  const char* n = getenv("QUELVAR_FAULT_NTH");
  const char* e = getenv("QUELVAR_FAULT_ERRNO");
  nth = n ? atol(n) : 0;
  if (e) error_code = atoi(e);
}

__attribute__((destructor)) static void Stop(void) {
  const char* count = getenv("QUELVAR_FAULT_COUNT");
  if (!count) return;
  char text[32];
  const int length = snprintf(text, sizeof text, "%ld\n", calls);
  const int fd = open(count, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  ssize_t (*real_write)(int, const void*, size_t) = (ssize_t(*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
  if (real_write(fd, text, (size_t)length) < 0) { /* the test sees no count */
  }
  int (*real_close)(int) = (int (*)(int))dlsym(RTLD_NEXT, "close");
  real_close(fd);
}

// True when this call is the one to fail (errno set).
static int Fails(const char* name) {
  if (!watched || strcmp(watched, name) != 0) return 0;
  if (++calls != nth) return 0;
  errno = error_code;
  return 1;
}

#define REAL(name, type) ((type)dlsym(RTLD_NEXT, name))

ssize_t write(int fd, const void* bytes, size_t size) {
  if (fd > 2 && Fails("write")) return -1;
  return REAL("write", ssize_t(*)(int, const void*, size_t))(fd, bytes, size);
}

ssize_t pwrite(int fd, const void* bytes, size_t size, off_t offset) {
  if (Fails("pwrite")) return -1;
  return REAL("pwrite", ssize_t(*)(int, const void*, size_t, off_t))(fd, bytes, size, offset);
}

ssize_t pwrite64(int fd, const void* bytes, size_t size, off_t offset) {
  if (Fails("pwrite")) return -1;
  return REAL("pwrite64", ssize_t(*)(int, const void*, size_t, off_t))(fd, bytes, size, offset);
}

int fsync(int fd) {
  if (Fails("fsync")) return -1;
  return REAL("fsync", int (*)(int))(fd);
}

int fdatasync(int fd) {
  if (Fails("fdatasync")) return -1;
  return REAL("fdatasync", int (*)(int))(fd);
}

// Only descriptors open for writing count: closing a file that was read cannot lose data.
int close(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  if (fd > 2 && flags >= 0 && (flags & O_ACCMODE) != O_RDONLY && Fails("close")) {
    // A failed close still releases the descriptor, as Linux's does.
    REAL("close", int (*)(int))(fd);
    errno = error_code;
    return -1;
  }
  return REAL("close", int (*)(int))(fd);
}

int ftruncate(int fd, off_t length) {
  if (Fails("ftruncate")) return -1;
  return REAL("ftruncate", int (*)(int, off_t))(fd, length);
}

int ftruncate64(int fd, off_t length) {
  if (Fails("ftruncate")) return -1;
  return REAL("ftruncate64", int (*)(int, off_t))(fd, length);
}

int rename(const char* from, const char* to) {
  if (Fails("rename")) return -1;
  return REAL("rename", int (*)(const char*, const char*))(from, to);
}

int renameat(int from_folder, const char* from, int to_folder, const char* to) {
  if (Fails("renameat")) return -1;
  return REAL("renameat", int (*)(int, const char*, int, const char*))(from_folder, from, to_folder, to);
}

int renameat2(int from_folder, const char* from, int to_folder, const char* to, unsigned flags) {
  if (Fails("renameat2")) return -1;
  return REAL("renameat2", int (*)(int, const char*, int, const char*, unsigned))(from_folder, from, to_folder,
                                                                                    to, flags);
}

int linkat(int from_folder, const char* from, int to_folder, const char* to, int flags) {
  if (Fails("linkat")) return -1;
  return REAL("linkat", int (*)(int, const char*, int, const char*, int))(from_folder, from, to_folder, to, flags);
}
