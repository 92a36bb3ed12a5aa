// Replacing a file's content so that no failure ever damages the old file or leaves anything behind.
#include "core/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <random>
#include <utility>
#include <vector>

#include "core/failure.h"
#include "core/file_errors.h"
#include "core/path_parts.h"

namespace quelvar {
namespace {

// The file a name stands for: symbolic links followed, so the link stays and its target is replaced.
std::string FinalTarget(const std::string& name) {
  std::string target = name;
  for (int depth = 0; depth < 40; ++depth) {
    std::vector<char> link(PATH_MAX + 1);
    const ssize_t length = readlink(target.c_str(), link.data(), PATH_MAX);
    if (length < 0) return target;  // not a link (or missing: then it is created)
    std::string next(link.data(), static_cast<std::size_t>(length));
    const std::string::size_type slash = target.find_last_of('/');
    if (next.front() != '/' && slash != std::string::npos) next = target.substr(0, slash + 1) + next;
    target = next;
  }
  ThrowFileError(ELOOP, name);
}

// A descriptor closed on every way out; Close() reports the error a close may bring.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  void Reset(int fd) {
    if (fd_ >= 0) close(fd_);
    fd_ = fd;
  }
  bool Close() { return close(std::exchange(fd_, -1)) == 0; }

 private:
  int fd_;
};

bool WriteAll(int fd, const std::string& bytes, bool atStart) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = atStart ? pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done))
                              : write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool ReadAll(int fd, std::string& bytes) {
  char buffer[65536];
  for (off_t at = 0;;) {
    const ssize_t n = pread(fd, buffer, sizeof buffer, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    bytes.append(buffer, static_cast<std::size_t>(n));
    at += n;
  }
}

// The file's folder, open for creating and renaming in it; fsync is tried on it where it can be read.
class Folder {
 public:
  Folder(const std::string& target, const std::string& name) {
    const std::string path = FolderOf(target);
    fd_.Reset(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd_.get() < 0 && errno == EACCES) fd_.Reset(open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (fd_.get() < 0) ThrowFileError(errno, name);
  }
  int fd() const { return fd_.get(); }
  void Sync() const { fsync(fd_.get()); }  // the rename itself reaches the disk; best effort

 private:
  Descriptor fd_;
};

// A new file of a short name in the folder, so that it fits wherever the target's own name does;
// removed again unless it was renamed into place or kept.
class TemporaryFile {
 public:
  // errno tells why, when created() is false.
  TemporaryFile(const Folder& folder, mode_t mode) : folder_(folder) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
      name_ = ".quelvar-";
      for (int i = 0; i < 6; ++i) name_ += "abcdefghijklmnopqrstuvwxyz0123456789"[random() % 36];
      fd_.Reset(openat(folder.fd(), name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
      if (fd_.get() >= 0 || errno != EEXIST) break;
    }
    created_ = fd_.get() >= 0;
  }
  ~TemporaryFile() {
    const int error = errno;
    fd_.Close();
    if (created_ && !kept_) unlinkat(folder_.fd(), name_.c_str(), 0);  // never a name made elsewhere
    errno = error;
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  bool created() const { return created_; }
  int fd() const { return fd_.get(); }
  std::string Path(const std::string& target) const { return FolderOf(target) + "/" + name_; }

  // On disk, closed and renamed to `base`; false with errno set when a step fails.
  bool CommitAs(const std::string& base) {
    if (fsync(fd_.get()) != 0 || !fd_.Close()) return false;
    if (renameat(folder_.fd(), name_.c_str(), folder_.fd(), base.c_str()) != 0) return false;
    kept_ = true;
    folder_.Sync();
    return true;
  }
  // On disk and closed, to stay if what it guards goes wrong.
  bool Seal() { return fsync(fd_.get()) == 0 && fd_.Close(); }
  void Keep() { kept_ = true; }

 private:
  const Folder& folder_;
  std::string name_;
  Descriptor fd_;
  bool created_ = false;
  bool kept_ = false;
};

// Gives the temporary file the old file's owner, group and mode; false when this user cannot.
bool TakeIdentity(int fd, const struct stat& old, const std::string& name) {
  // The owner first: a change of owner clears the set-user-ID and set-group-ID bits.
  if (fchown(fd, old.st_uid, old.st_gid) != 0) {
    if (errno == EPERM) return false;
    ThrowFileError(errno, name);
  }
  if (fchmod(fd, old.st_mode & 07777) != 0) {
    if (errno == EPERM) return false;
    ThrowFileError(errno, name);
  }
  struct stat now {};
  if (fstat(fd, &now) != 0) ThrowFileError(errno, name);
  // The kernel drops the set-group-ID bit silently for a group the user is not in.
  return now.st_uid == old.st_uid && now.st_gid == old.st_gid &&
         (now.st_mode & 07777) == (old.st_mode & 07777);
}

// Writes the file through its own descriptor, so that it keeps its owner, group, links and folder
// entry. The old bytes come back if any step fails.
void WriteInPlace(const std::string& target, const Folder& folder, const std::string& name,
                  const std::string& content) {
  Descriptor file(open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (file.get() < 0) ThrowFileError(errno, name);
  struct stat old {};
  if (fstat(file.get(), &old) != 0) ThrowFileError(errno, name);
  if (!S_ISREG(old.st_mode)) ThrowFileError(EACCES, name);
  std::string before;
  if (!ReadAll(file.get(), before)) ThrowFileError(errno, name);

  // A copy on disk as well, for as long as the write runs, where the folder takes one.
  TemporaryFile copy(folder, 0600);
  const bool copied = copy.created() && WriteAll(copy.fd(), before, false) && copy.Seal();

  const auto put = [](int fd, const std::string& bytes) {
    return WriteAll(fd, bytes, true) && ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 &&
           fsync(fd) == 0;
  };
  if (put(file.get(), content)) {
    struct stat now {};
    // A write by a user without the privilege clears the set-ID bits; the owner may set them again.
    if (fstat(file.get(), &now) == 0 && (now.st_mode & 07777) != (old.st_mode & 07777)) {
      [[maybe_unused]] const int ignored = fchmod(file.get(), old.st_mode & 07777);  // best effort
    }
    if (file.Close()) return;
  }
  const int error = errno;
  bool restored = file.get() >= 0 && put(file.get(), before);
  if (!restored) {  // the descriptor is gone (its close failed): through a new one
    Descriptor again(open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    restored = again.get() >= 0 && put(again.get(), before) && again.Close();
  }
  if (!restored) {
    if (copied) copy.Keep();
    throw OldContentsNotWrittenBack(Failure(FileErrorMessage(error, name)), copied ? copy.Path(target) : "");
  }
  ThrowFileError(error, name);
}

}  // namespace

void ReplaceFileContent(const std::string& name, const std::string& content) {
  const std::string target = FinalTarget(name);
  struct stat old {};
  const bool exists = stat(target.c_str(), &old) == 0;
  if (exists) {
    if (!S_ISREG(old.st_mode)) ThrowFileError(EACCES, name);  // a folder, a FIFO, a device
    // A file nobody may write is read-only, also for the superuser.
    if ((old.st_mode & 0222) == 0 || faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
      ThrowFileError(EACCES, name);
    }
  }
  const Folder folder(target, name);
  if (exists && old.st_nlink > 1) return WriteInPlace(target, folder, name, content);

  TemporaryFile temporary(folder, exists ? 0600 : 0666);
  if (!temporary.created()) {
    if (exists && (errno == EACCES || errno == EPERM)) return WriteInPlace(target, folder, name, content);
    ThrowFileError(errno, name);
  }
  if (!WriteAll(temporary.fd(), content, false)) ThrowFileError(errno, name);
  // After the write: writing clears the set-ID bits of a file.
  if (exists && !TakeIdentity(temporary.fd(), old, name)) return WriteInPlace(target, folder, name, content);
  if (!temporary.CommitAs(BaseOf(target))) ThrowFileError(errno, name);
}

}  // namespace quelvar
