#include "core/file_stamp.h"

#include <array>
#include <optional>

#include "core/failure.h"
#include "core/input_file.h"
#include "core/platform/file_status.h"

namespace quelvar {
namespace {

constexpr long kGranularitySeconds = 2;  // the coarsest file time there is (FAT)

bool Same(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// A time within the granularity before the read, or after it: a write after the read may have left it.
bool Recent(const timespec& time, const timespec& read) {
  return time.tv_sec >= read.tv_sec - kGranularitySeconds;
}

// The hash of the regular file's bytes now; false when it cannot be read or is no regular file.
bool HashOf(const std::string& name, std::uint64_t& hash, FileStatus* status = nullptr) {
  std::optional<InputFile> file = InputFile::OpenRegular(name);
  if (!file) return false;
  try {
    if (status) *status = file->Status();
    hash = kEmptyHash;
    std::array<char, 65536> buffer;
    while (const std::size_t got = file->Read(buffer.data(), buffer.size()))
      hash = HashBytes(hash, std::string_view(buffer.data(), got));
    return true;
  } catch (const Failure&) {
    return false;
  }
}

}  // namespace

void TakeStatus(FileStamp& stamp, const FileStatus& status) {
  stamp.present = status.Regular();
  stamp.device = status.device;
  stamp.inode = status.file;
  stamp.size = status.size;
  stamp.modified = status.modified;
  stamp.changed = status.changed;
}

std::uint64_t HashBytes(std::uint64_t hash, std::string_view bytes) {
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  return hash;
}

bool ChangedSince(const std::string& name, const FileStamp& stamp) {
  const FileStatus now = StatusOf(name);
  const bool present = now.Regular();
  if (present != stamp.present) return true;
  if (!present) return false;
  if (now.size != stamp.size || !Same(now.modified, stamp.modified)) return true;
  const bool trusted = now.device == stamp.device && now.file == stamp.inode &&
                       Same(now.changed, stamp.changed) && !Recent(stamp.modified, stamp.read) &&
                       !Recent(stamp.changed, stamp.read);
  if (trusted) return false;
  std::uint64_t hash = 0;
  return !HashOf(name, hash) || hash != stamp.hash;
}

FileStamp StampOf(const std::string& name) {
  FileStamp stamp;
  stamp.read = TimeNow();
  FileStatus status;
  if (!HashOf(name, stamp.hash, &status)) return FileStamp{};
  TakeStatus(stamp, status);
  return stamp;
}

}  // namespace quelvar
