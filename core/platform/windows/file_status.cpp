/*
 * Builds a FileStatus from a Windows handle, and times from 100 ns ticks. Path queries open a
 * handle briefly and stream queries borrow the process's own; both end in StatusOfHandle, which
 * sorts by handle type before it asks for disk details. Failures go through None, which turns the
 * Windows code into an errno.
 */
#include "core/platform/windows/file_status.h"

#include <windows.h>

#include "core/platform/windows/wide_path.h"
#include "core/platform/windows/windows_errors.h"

namespace quelvar {
namespace {

constexpr std::int64_t kUnixEpoch = 116444736000000000LL;  // 1970-01-01 in 100 ns since 1601

// Division rounds toward zero, so a time before 1970 is shifted to keep the nanoseconds
// non-negative: one tick before the epoch gives 0 s and -1 tick, which becomes -1 s and 999999900
// ns.
timespec TimeOf(std::int64_t ticks) {
  const std::int64_t since = ticks - kUnixEpoch;
  std::int64_t seconds = since / 10000000;
  std::int64_t rest = since % 10000000;
  if (rest < 0) {
    rest += 10000000;
    --seconds;
  }
  timespec time{};
  time.tv_sec = static_cast<decltype(time.tv_sec)>(seconds);
  time.tv_nsec = static_cast<long>(rest * 100);
  return time;
}

// The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
std::int64_t Ticks(const FILETIME& time) {
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) |
                                   time.dwLowDateTime);
}

FileStatus None(DWORD code) {
  FileStatus none;
  none.error = ErrnoOf(code);
  return none;
}

// FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder; without it folders would fail
// here.
FileStatus Opened(const std::string& path, DWORD flags) {
  // Asking for no access at all opens what another program holds open without sharing.
  HANDLE handle =
      CreateFileW(WidePath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | flags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return None(GetLastError());
  FileStatus status = StatusOfHandle(handle);
  CloseHandle(handle);
  return status;
}

}  // namespace

FileStatus StatusOfHandle(void* handle) {
  FileStatus status;
  switch (GetFileType(handle)) {
    case FILE_TYPE_CHAR:
      status.type = FileType::kDevice;
      return status;
    case FILE_TYPE_PIPE:
      status.type = FileType::kPipe;
      return status;
    case FILE_TYPE_DISK:
      break;
    default:
      // GetFileType gives FILE_TYPE_UNKNOWN both on failure and for a type it cannot name; only
      // the last error tells them apart.
      if (GetLastError() != NO_ERROR) return None(GetLastError());
      status.type = FileType::kOther;
      return status;
  }
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(handle, &information)) return None(GetLastError());
  const DWORD attributes = information.dwFileAttributes;
  // The folder test comes first, so a folder that is also a reparse point is kFolder, not kLink.
  status.type = (attributes & FILE_ATTRIBUTE_DIRECTORY)       ? FileType::kFolder
                : (attributes & FILE_ATTRIBUTE_REPARSE_POINT) ? FileType::kLink
                                                              : FileType::kRegular;
  status.device = information.dwVolumeSerialNumber;
  status.file = (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
  status.size = static_cast<std::int64_t>((static_cast<std::uint64_t>(information.nFileSizeHigh) << 32) |
                                          information.nFileSizeLow);
  status.modified = TimeOf(Ticks(information.ftLastWriteTime));
  FILE_BASIC_INFO basic{};
  // Where the system gives no change time, the last write time stands in for it.
  status.changed = GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic)
                       ? TimeOf(basic.ChangeTime.QuadPart)
                       : status.modified;
  return status;
}

FileStatus StatusOf(const std::string& path) { return Opened(path, 0); }

FileStatus EntryStatusOf(const std::string& path) { return Opened(path, FILE_FLAG_OPEN_REPARSE_POINT); }

FileStatus StandardStreamStatus(int stream) {
  HANDLE handle = GetStdHandle(stream == 2 ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
  // GetStdHandle gives null when the process has no such stream, and INVALID_HANDLE_VALUE when the
  // call fails.
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return None(ERROR_INVALID_HANDLE);
  return StatusOfHandle(handle);
}

timespec TimeNow() {
  FILETIME now{};
  GetSystemTimePreciseAsFileTime(&now);
  return TimeOf(Ticks(now));
}

}  // namespace quelvar
