#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "core/platform/file_status.h"

namespace quelvar {

// What a load remembers of the file it read, to tell before a save whether another program has
// changed the file since.
struct FileStamp {
  bool present = false;  // a regular file was read
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  timespec modified{};
  timespec changed{};      // the status change time, which no program can set back
  timespec read{};         // when the load began to read
  std::uint64_t hash = 0;  // of every byte the load read
};

// Takes the file's status as the load saw it once its reading ended (present for a regular file).
void TakeStatus(FileStamp& stamp, const FileStatus& status);

// The hash FileStamp keeps, continued over more bytes (FNV-1a, 64 bits).
inline constexpr std::uint64_t kEmptyHash = 14695981039346656037ULL;
std::uint64_t HashBytes(std::uint64_t hash, std::string_view bytes);

// Whether the regular file `name` is no longer the one the stamp saw (a missing file, or anything
// but a regular file, is no file). Size and modification time decide, and the contents as well
// when those agree but cannot be trusted: the file was written within the file system's time
// granularity of the load, or it is another file or its status changed since.
bool ChangedSince(const std::string& name, const FileStamp& stamp);

// The stamp of the file `name` as it is now, as a load would leave it (not present when it is no
// regular file or cannot be read), to tell whether it changes again while a question is open.
FileStamp StampOf(const std::string& name);

}  // namespace quelvar
