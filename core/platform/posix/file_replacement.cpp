// Replacing a file's content so that no failure ever damages the old file or leaves anything behind.
#include "core/file_replacement.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "core/failure.h"
#include "core/file_errors.h"
#include "core/path_parts.h"
#include "core/platform/posix/file_attributes.h"
#include "core/platform/posix/file_descriptor.h"
#include "core/platform/posix/file_place.h"

namespace quelvar {
namespace {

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

// A new file of a short name in the folder, so that it fits wherever the target's own name does;
// removed again unless it was renamed into place or kept.
class TemporaryFile {
 public:
  // errno tells why, when created() is false.
  TemporaryFile(const FilePlace& place, mode_t mode) : place_(place) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
      name_ = ".quelvar-";
      for (int i = 0; i < 6; ++i) name_ += "abcdefghijklmnopqrstuvwxyz0123456789"[random() % 36];
      fd_.Reset(openat(folder(), name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
      if (fd_.get() >= 0 || errno != EEXIST) break;
    }
    created_ = fd_.get() >= 0;
  }
  ~TemporaryFile() {
    const int error = errno;
    fd_.Close();
    if (created_ && !kept_) unlinkat(folder(), name_.c_str(), 0);  // never a name made elsewhere
    errno = error;
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  bool created() const { return created_; }
  int fd() const { return fd_.get(); }
  std::string Path() const { return FolderOf(place_.path) + "/" + name_; }

  // On disk, closed and renamed over the file (which is then replaced); false with errno set when a
  // step fails. A failure of the folder's fsync comes after the rename: the new content stands.
  bool CommitOver() {
    if (!Seal() || renameat(folder(), name_.c_str(), folder(), place_.base.c_str()) != 0) return false;
    kept_ = true;
    return place_.Sync();
  }

  enum class Commit { kDone, kExists, kFailed, kNoWayToCreate };
  // On disk, closed and given the file's name, where nothing has it yet (kExists otherwise, also for
  // anything made there since an earlier look). kFailed with errno set; after the name was given
  // only by a failing fsync of the folder or, where the system has no renaming without replacing,
  // by a failing removal of the temporary name. kNoWayToCreate (the temporary file removed) where the
  // file system can neither rename without replacing nor link.
  Commit CommitAsNew() {
    if (!Seal()) return Commit::kFailed;
    if (renameat2(folder(), name_.c_str(), folder(), place_.base.c_str(), RENAME_NOREPLACE) == 0) {
      kept_ = true;
    } else if (errno == EEXIST) {
      return Commit::kExists;
    } else if (errno == EINVAL || errno == ENOSYS) {  // a file system without it: a link never replaces
      if (linkat(folder(), name_.c_str(), folder(), place_.base.c_str(), 0) != 0) {
        if (errno == EEXIST) return Commit::kExists;
        if (errno != EPERM && errno != ENOTSUP && errno != EMLINK) return Commit::kFailed;
        return Remove() ? Commit::kNoWayToCreate : Commit::kFailed;
      }
      if (!Remove()) return Commit::kFailed;
    } else {
      return Commit::kFailed;
    }
    return place_.Sync() ? Commit::kDone : Commit::kFailed;
  }

  // On disk and closed, to stay if what it guards goes wrong.
  bool Seal() { return fsync(fd_.get()) == 0 && fd_.Close(); }
  void Keep() { kept_ = true; }
  // Removed now; false with errno set when the removal fails (the file then stays).
  bool Remove() {
    kept_ = true;
    return unlinkat(folder(), name_.c_str(), 0) == 0;
  }

 private:
  int folder() const { return place_.folder.get(); }

  const FilePlace& place_;
  std::string name_;
  Descriptor fd_;
  bool created_ = false;
  bool kept_ = false;
};

// Gives the temporary file the old file's owner, group, mode, extended attributes and ACL; false when
// this user cannot.
bool TakeIdentity(int fd, int oldFd, const struct stat& old, const std::string& name) {
  // The owner first: a change of owner clears the set-user-ID and set-group-ID bits.
  if (fchown(fd, old.st_uid, old.st_gid) != 0) {
    if (errno == EPERM) return false;
    ThrowFileError(errno, name);
  }
  if (fchmod(fd, old.st_mode & 07777) != 0) {
    if (errno == EPERM) return false;
    ThrowFileError(errno, name);
  }
  if (!CopyExtendedAttributes(oldFd, fd, name)) return false;
  struct stat now {};
  if (fstat(fd, &now) != 0) ThrowFileError(errno, name);
  // The kernel drops the set-group-ID bit silently for a group the user is not in.
  return now.st_uid == old.st_uid && now.st_gid == old.st_gid &&
         (now.st_mode & 07777) == (old.st_mode & 07777);
}

// Writes the file through its own descriptor, so that it keeps its owner, group, links, attributes
// and folder entry. The old bytes come back if any step fails.
void WriteInPlace(const FilePlace& place, const std::string& name, const std::string& content) {
  const auto open = [&](int flags) {
    return openat(place.folder.get(), place.base.c_str(), flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  };
  Descriptor file(open(O_RDWR));
  if (file.get() < 0) ThrowFileError(errno, name);
  struct stat old {};
  if (fstat(file.get(), &old) != 0) ThrowFileError(errno, name);
  if (!S_ISREG(old.st_mode)) ThrowFileError(EACCES, name);
  std::string before;
  if (!ReadAll(file.get(), before)) ThrowFileError(errno, name);

  // A copy on disk as well, for as long as the write runs, where the folder takes one.
  TemporaryFile copy(place, 0600);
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
    if (file.Close()) {
      if (copy.created() && !copy.Remove()) throw OldCopyNotRemoved(FileFailure(errno, name), copy.Path());
      return;
    }
  }
  const int error = errno;
  bool restored = file.get() >= 0 && put(file.get(), before);
  if (!restored) {  // the descriptor is gone (its close failed): through a new one
    Descriptor again(open(O_WRONLY));
    restored = again.get() >= 0 && put(again.get(), before) && again.Close();
  }
  if (!restored) {
    if (copied) copy.Keep();
    throw OldContentsNotWrittenBack(FileFailure(error, name), copied ? copy.Path() : "");
  }
  ThrowFileError(error, name);
}

// The old file, open for its extended attributes: for reading, or for writing where only that is allowed.
Descriptor OpenOld(const FilePlace& place, const struct stat& old, const std::string& name) {
  Descriptor file;
  for (const int access : {O_RDONLY, O_WRONLY}) {
    file.Reset(openat(place.folder.get(), place.base.c_str(), access | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (file.get() >= 0 || errno != EACCES) break;
  }
  if (file.get() < 0) ThrowFileError(errno, name);
  struct stat now {};
  if (fstat(file.get(), &now) != 0) ThrowFileError(errno, name);
  if (now.st_dev != old.st_dev || now.st_ino != old.st_ino)
    ThrowFileError(EBUSY, name);  // replaced meanwhile
  return file;
}

// Replaces the existing regular file `old` at the place.
void Replace(const FilePlace& place, const struct stat& old, const std::string& name,
             const std::string& content) {
  if (old.st_nlink > 1) return WriteInPlace(place, name, content);
  const Descriptor original = OpenOld(place, old, name);
  TemporaryFile temporary(place, 0600);
  if (!temporary.created()) {
    if (errno == EACCES || errno == EPERM) return WriteInPlace(place, name, content);
    ThrowFileError(errno, name);
  }
  if (!WriteAll(temporary.fd(), content, false)) ThrowFileError(errno, name);
  // After the write: writing clears the set-ID bits of a file.
  if (TakeIdentity(temporary.fd(), original.get(), old, name)) {
    if (!temporary.CommitOver()) ThrowFileError(errno, name);
    return;
  }
  if (!temporary.Remove()) ThrowFileError(errno, name);  // before the write in place, which would hide it
  WriteInPlace(place, name, content);
}

// Where the file system can neither rename without replacing nor link: the file is made under its
// own name, which never replaces anything either, and removed again if its writing fails.
bool CreateUnderItsName(const FilePlace& place, const std::string& name, const std::string& content) {
  const int folder = place.folder.get();
  Descriptor file(
      openat(folder, place.base.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  struct stat made {};
  if (file.get() < 0 || fstat(file.get(), &made) != 0) {
    if (errno == EEXIST) return false;
    ThrowFileError(errno, name);
  }
  if (WriteAll(file.get(), content, false) && fsync(file.get()) == 0 && file.Close()) {
    if (!place.Sync()) ThrowFileError(errno, name);
    return true;
  }
  const Failure failure = FileFailure(errno, name);
  struct stat now {};  // the file made just now, not yet whole, unless another took its name since
  if (fstatat(folder, place.base.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_ino == made.st_ino &&
      now.st_dev == made.st_dev) {
    unlinkat(folder, place.base.c_str(), 0);
  }
  throw failure;
}

// Creates the file at the place with the content; false, having written nothing there, when
// something has the name.
bool Create(const FilePlace& place, const std::string& name, const std::string& content) {
  TemporaryFile temporary(place, 0666);
  if (!temporary.created()) ThrowFileError(errno, name);
  if (!WriteAll(temporary.fd(), content, false)) ThrowFileError(errno, name);
  switch (temporary.CommitAsNew()) {
    case TemporaryFile::Commit::kDone:
      return true;
    case TemporaryFile::Commit::kExists:
      return false;
    case TemporaryFile::Commit::kNoWayToCreate:
      return CreateUnderItsName(place, name, content);
    case TemporaryFile::Commit::kFailed:
      break;
  }
  ThrowFileError(errno, name);
}

}  // namespace

void ReplaceFileContent(const std::string& name, const std::string& content) {
  // A file or a link made at the name between the look and the write is looked at again.
  for (int attempt = 0; attempt < 8; ++attempt) {
    const FilePlace place = FollowedPlace(name);
    struct stat old {};
    if (fstatat(place.folder.get(), place.base.c_str(), &old, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) ThrowFileError(errno, name);
      if (Create(place, name, content)) return;
      continue;
    }
    if (S_ISLNK(old.st_mode)) continue;
    if (!S_ISREG(old.st_mode)) ThrowFileError(EACCES, name);  // a folder, a FIFO, a device
    // A file nobody may write is read-only, also for the superuser.
    if ((old.st_mode & 0222) == 0 ||
        faccessat(place.folder.get(), place.base.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0) {
      ThrowFileError(EACCES, name);
    }
    return Replace(place, old, name, content);
  }
  ThrowFileError(EBUSY, name);  // the name keeps changing under the save
}

bool CreateFileContent(const std::string& name, const std::string& content) {
  const FilePlace place = PlaceOf(name, name);
  struct stat existing {};
  if (fstatat(place.folder.get(), place.base.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) return false;
  return Create(place, name, content);
}

}  // namespace quelvar
