// Replacing a file's content on Windows: a temporary file beside it, on disk before it takes the
// file's place, so that no failure ever damages the old file or leaves anything behind.
#include "core/file_replacement.h"

#include <windows.h>

#include <cerrno>
#include <random>

#include "core/failure.h"
#include "core/file_errors.h"
#include "core/path_parts.h"
#include "core/platform/windows/wide_path.h"
#include "core/platform/windows/windows_errors.h"

namespace quelvar {
namespace {

// Attributes that say the file is not to be written over, refused as a file nobody may write is.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

// The absolute form of a path: Wine's ReplaceFileW refuses relative ones (ERROR_DIRECTORY).
std::wstring FullPath(const std::wstring& path) {
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::wstring full(size, L'\0');
  const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return path;
  full.resize(length);
  return full;
}

// A new file of a short name in the target's folder; removed again unless it took the target's place.
class TemporaryFile {
 public:
  TemporaryFile(const std::string& target, const std::string& name) : name_(name) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string base = ".quelvar-";
      for (int i = 0; i < 6; ++i) base += "abcdefghijklmnopqrstuvwxyz0123456789"[random() % 36];
      path_ = WidePath(FolderOf(target) + "/" + base);
      handle_ =
          CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (handle_ != INVALID_HANDLE_VALUE) return;
      if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    ThrowWindowsError(GetLastError(), name_);
  }
  ~TemporaryFile() {
    const DWORD error = GetLastError();
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    if (!placed_) DeleteFileW(path_.c_str());
    SetLastError(error);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // The content written, on the disk and closed.
  void Write(const std::string& content) {
    for (std::size_t done = 0; done < content.size();) {
      DWORD written = 0;
      const auto asked = static_cast<DWORD>(std::min<std::size_t>(content.size() - done, 1u << 30));
      if (!WriteFile(handle_, content.data() + done, asked, &written, nullptr))
        ThrowWindowsError(GetLastError(), name_);
      done += written;
    }
    if (!FlushFileBuffers(handle_)) ThrowWindowsError(GetLastError(), name_);
    const HANDLE handle = std::exchange(handle_, INVALID_HANDLE_VALUE);
    if (!CloseHandle(handle)) ThrowWindowsError(GetLastError(), name_);
  }

  // In the place of the existing file, which keeps its ACL, attributes, alternate streams and
  // creation time; false (with GetLastError) when it cannot, the old file then as it was.
  bool Replace(const std::wstring& target) {
    if (!ReplaceFileW(FullPath(target).c_str(), FullPath(path_).c_str(), nullptr,
                      REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
      return false;
    placed_ = true;
    return true;
  }

  // Under the name where nothing has it; false (with GetLastError) otherwise, also when something was
  // made there meanwhile: the move never replaces.
  bool Place(const std::wstring& target) {
    if (!MoveFileExW(path_.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) return false;
    placed_ = true;
    return true;
  }

 private:
  const std::string& name_;
  std::wstring path_;
  HANDLE handle_ = INVALID_HANDLE_VALUE;
  bool placed_ = false;
};

bool Exists(DWORD code) { return code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS; }

// Refuses what is no regular file one may write, and a file another program holds open without
// letting it be replaced, before anything is written: the message names it, nothing is left behind.
void CheckReplaceable(const std::wstring& target, DWORD attributes, const std::string& name) {
  if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_REPARSE_POINT))
    ThrowFileError(EACCES, name);
  if (attributes & kKeptAttributes) ThrowFileError(EACCES, name);
  HANDLE probe = CreateFileW(target.c_str(), GENERIC_WRITE | DELETE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                             FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (probe == INVALID_HANDLE_VALUE) ThrowWindowsError(GetLastError(), name);
  const bool disk = GetFileType(probe) == FILE_TYPE_DISK;
  CloseHandle(probe);
  if (!disk) ThrowFileError(EACCES, name);
}

// Writes the new file; false when something has its name (also since the look before).
bool Create(const std::wstring& target, const std::string& name, const std::string& content) {
  TemporaryFile temporary(name, name);
  temporary.Write(content);
  if (temporary.Place(target)) return true;
  if (Exists(GetLastError())) return false;
  ThrowWindowsError(GetLastError(), name);
}

}  // namespace

void ReplaceFileContent(const std::string& name, const std::string& content) {
  const std::wstring target = WidePath(name);
  // A file made at the name between the look and the write is looked at again.
  for (int attempt = 0; attempt < 8; ++attempt) {
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
      if (GetLastError() != ERROR_FILE_NOT_FOUND) ThrowWindowsError(GetLastError(), name);
      if (Create(target, name, content)) return;
      continue;
    }
    CheckReplaceable(target, attributes, name);
    TemporaryFile temporary(name, name);
    temporary.Write(content);
    if (temporary.Replace(target)) return;
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) continue;  // removed meanwhile: made anew
    ThrowWindowsError(error, name);
  }
  ThrowFileError(EBUSY, name);  // the name keeps changing under the save
}

bool CreateFileContent(const std::string& name, const std::string& content) {
  const std::wstring target = WidePath(name);
  if (GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES) return false;
  if (GetLastError() != ERROR_FILE_NOT_FOUND) ThrowWindowsError(GetLastError(), name);
  return Create(target, name, content);
}

}  // namespace quelvar
