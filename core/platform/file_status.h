#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace quelvar {

enum class FileType { kNone, kRegular, kFolder, kDevice, kPipe, kLink, kOther };

// What the system tells of a file by its name or its open handle, the same on every system: the
// identity (device and file number: the inode, or the volume and file index) tells two names of one
// file apart from names of two files.
struct FileStatus {
  FileType type = FileType::kNone;  // kNone: nothing there, or nothing this user may look at
  int error = 0;                    // why, as an errno, when kNone
  std::uint64_t device = 0;
  std::uint64_t file = 0;
  std::int64_t size = 0;
  timespec modified{};
  timespec changed{};  // the status change time, which no program can set back

  bool Regular() const { return type == FileType::kRegular; }
};

// Whether both are one file that exists.
inline bool SameFile(const FileStatus& a, const FileStatus& b) {
  return a.type != FileType::kNone && b.type != FileType::kNone && a.device == b.device && a.file == b.file;
}

// The file `path` names, links followed.
FileStatus StatusOf(const std::string& path);

// The entry `path` names itself: a link there is kLink.
FileStatus EntryStatusOf(const std::string& path);

// The file the run's standard output (1) or standard error (2) is.
FileStatus StandardStreamStatus(int stream);

// The time now, on the clock file times are kept in.
timespec TimeNow();

}  // namespace quelvar
