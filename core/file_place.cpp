// Finding the folder and name a save writes, with links followed under the kernel's rules.
#include "core/file_place.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

#include "core/file_errors.h"
#include "core/path_parts.h"

namespace quelvar {
namespace {

// The kernel's rule for a link met in a path: not one another user planted in a shared sticky folder.
bool MayFollow(const FilePlace& place, const struct stat& link) {
  struct stat folder {};
  if (fstat(place.folder.get(), &folder) != 0) return false;
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  return !shared || link.st_uid == geteuid() || link.st_uid == folder.st_uid;
}

}  // namespace

bool FilePlace::Sync() const {
  // A folder this user may write but not read cannot be opened for fsync at all.
  if (!syncable) return true;
  // Some file systems keep no folder state to sync (EINVAL): their renames are as durable as they get.
  return fsync(folder.get()) == 0 || errno == EINVAL;
}

FilePlace PlaceOf(const std::string& path, const std::string& name) {
  FilePlace place;
  place.path = path;
  place.base = BaseOf(path);
  if (place.base.empty() || place.base == "." || place.base == "..") ThrowFileError(EISDIR, name);
  const std::string folder = FolderOf(path);
  place.folder.Reset(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  place.syncable = place.folder.get() >= 0;
  if (!place.syncable && errno == EACCES)
    place.folder.Reset(open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (place.folder.get() < 0) ThrowFileError(errno, name);
  return place;
}

FilePlace FollowedPlace(const std::string& name) {
  std::string path = name;
  for (int depth = 0; depth < 40; ++depth) {  // the kernel's limit
    FilePlace place = PlaceOf(path, name);
    struct stat link {};
    if (fstatat(place.folder.get(), place.base.c_str(), &link, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISLNK(link.st_mode)) {
      return place;  // not a link (or missing: then it is created)
    }
    if (!MayFollow(place, link)) ThrowFileError(EACCES, name);
    std::vector<char> text(PATH_MAX + 1);
    const ssize_t length = readlinkat(place.folder.get(), place.base.c_str(), text.data(), PATH_MAX);
    if (length < 0) ThrowFileError(errno, name);
    std::string next(text.data(), static_cast<std::size_t>(length));
    if (next.empty()) ThrowFileError(ENOENT, name);
    if (next.front() != '/') next = FolderOf(path) + "/" + next;
    path = next;
  }
  ThrowFileError(ELOOP, name);
}

}  // namespace quelvar
