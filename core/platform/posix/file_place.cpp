// Finding the folder and name a save writes, with links followed under the kernel's rules.
#include "core/platform/posix/file_place.h"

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

constexpr int kMostLinks = 40;  // the kernel's limit

// The kernel's rule for a link met in a path (fs.protected_symlinks), applied whatever the machine's
// setting: not one that another user planted in a shared sticky folder.
bool MayFollow(int folderFd, const struct stat& link) {
  struct stat folder {};
  if (fstat(folderFd, &folder) != 0) return false;
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  return !shared || link.st_uid == geteuid() || link.st_uid == folder.st_uid;
}

// The text of the link `base` in the folder, where the rule allows following it.
std::string LinkText(int folderFd, const std::string& base, const struct stat& link,
                     const std::string& name) {
  if (!MayFollow(folderFd, link)) ThrowFileError(EACCES, name);
  std::vector<char> text(PATH_MAX + 1);
  const ssize_t length = readlinkat(folderFd, base.c_str(), text.data(), PATH_MAX);
  if (length < 0) ThrowFileError(errno, name);
  if (length == 0) ThrowFileError(ENOENT, name);
  return std::string(text.data(), static_cast<std::size_t>(length));
}

// Pushes the parts of a path onto the stack of those still to walk, its first part on top.
void PushParts(const std::string& path, std::vector<std::string>& parts) {
  for (std::string::size_type end = path.size(); end > 0;) {
    const std::string::size_type slash = path.rfind('/', end - 1);
    const std::string::size_type start = slash == std::string::npos ? 0 : slash + 1;
    if (end > start) parts.push_back(path.substr(start, end - start));
    end = slash == std::string::npos ? 0 : slash;
  }
}

Descriptor OpenStart(bool absolute, const std::string& name) {
  Descriptor start(open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (start.get() < 0) ThrowFileError(errno, name);
  return start;
}

// Opens the folder `path` a part at a time, so that every link on the way meets the rule; the
// kernel's own walk applies it only where the machine's setting asks for it.
Descriptor WalkToFolder(const std::string& path, const std::string& name) {
  std::vector<std::string> parts;
  PushParts(path, parts);
  Descriptor folder = OpenStart(!path.empty() && path.front() == '/', name);
  for (int links = 0; !parts.empty();) {
    const std::string part = std::move(parts.back());
    parts.pop_back();
    if (part == ".") continue;
    Descriptor next(openat(folder.get(), part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (next.get() < 0 || fstat(next.get(), &status) != 0) ThrowFileError(errno, name);
    if (S_ISLNK(status.st_mode)) {
      if (++links > kMostLinks) ThrowFileError(ELOOP, name);
      const std::string text = LinkText(folder.get(), part, status, name);
      PushParts(text, parts);
      if (text.front() == '/') folder = OpenStart(true, name);
    } else if (!S_ISDIR(status.st_mode)) {
      ThrowFileError(ENOTDIR, name);
    } else {
      folder = std::move(next);
    }
  }
  return folder;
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
  Descriptor walked = WalkToFolder(FolderOf(path), name);
  place.folder.Reset(openat(walked.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  place.syncable = place.folder.get() >= 0;
  if (!place.syncable) {
    if (errno != EACCES) ThrowFileError(errno, name);
    place.folder = std::move(walked);  // a folder this user may not read is still one to write in
  }
  return place;
}

FilePlace FollowedPlace(const std::string& name) {
  std::string path = name;
  for (int links = 0; links <= kMostLinks; ++links) {
    FilePlace place = PlaceOf(path, name);
    struct stat link {};
    if (fstatat(place.folder.get(), place.base.c_str(), &link, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISLNK(link.st_mode)) {
      return place;  // not a link (or missing: then it is created)
    }
    std::string next = LinkText(place.folder.get(), place.base, link, name);
    if (next.front() != '/') next = FolderOf(path) + "/" + next;
    path = next;
  }
  ThrowFileError(ELOOP, name);
}

}  // namespace quelvar
