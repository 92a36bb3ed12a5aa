#include "core/file_stamp.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <ctime>

namespace quelvar {
namespace {

constexpr long kGranularitySeconds = 2;  // the coarsest file time there is (FAT)

bool Same(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// A time within the granularity before the read, or after it: a write after the read may have left it.
bool Recent(const timespec& time, const timespec& read) {
  return time.tv_sec >= read.tv_sec - kGranularitySeconds;
}

// The hash of the file's bytes now; false when it cannot be read.
bool HashOf(const std::string& name, std::uint64_t& hash, struct stat* status = nullptr) {
  const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  if (status && (fstat(fd, status) != 0 || !S_ISREG(status->st_mode))) {
    close(fd);
    return false;
  }
  hash = kEmptyHash;
  std::array<char, 65536> buffer;
  ssize_t got;
  while ((got = read(fd, buffer.data(), buffer.size())) != 0) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    hash = HashBytes(hash, std::string_view(buffer.data(), static_cast<std::size_t>(got)));
  }
  close(fd);
  return got == 0;
}

}  // namespace

std::uint64_t HashBytes(std::uint64_t hash, std::string_view bytes) {
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  return hash;
}

bool ChangedSince(const std::string& name, const FileStamp& stamp) {
  struct stat now {};
  const bool present = stat(name.c_str(), &now) == 0 && S_ISREG(now.st_mode);
  if (present != stamp.present) return true;
  if (!present) return false;
  if (now.st_size != stamp.size || !Same(now.st_mtim, stamp.modified)) return true;
  const bool trusted = now.st_dev == stamp.device && now.st_ino == stamp.inode &&
                       Same(now.st_ctim, stamp.changed) && !Recent(stamp.modified, stamp.read) &&
                       !Recent(stamp.changed, stamp.read);
  if (trusted) return false;
  std::uint64_t hash = 0;
  return !HashOf(name, hash) || hash != stamp.hash;
}

FileStamp StampOf(const std::string& name) {
  FileStamp stamp;
  clock_gettime(CLOCK_REALTIME, &stamp.read);
  struct stat status {};
  if (!HashOf(name, stamp.hash, &status)) return FileStamp{};
  stamp.present = true;
  stamp.device = status.st_dev;
  stamp.inode = status.st_ino;
  stamp.size = status.st_size;
  stamp.modified = status.st_mtim;
  stamp.changed = status.st_ctim;
  return stamp;
}

}  // namespace quelvar
