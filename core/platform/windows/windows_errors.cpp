/*
 * Translates Windows error codes into errno values, readable text and Failure objects. ErrnoOf and
 * WindowsFailure share one table, KnownErrno, whose 0 marks a code it does not list. ErrnoOf turns
 * that 0 into EIO, while WindowsFailure keeps it apart so that the message can carry the code
 * itself.
 */
#include "core/platform/windows/windows_errors.h"

#include <windows.h>

#include <cerrno>

#include "core/failure.h"
#include "core/file_errors.h"
#include "core/platform/windows/wide_path.h"

namespace quelvar {

std::string WindowsErrorText(unsigned long code) {
  wchar_t* text = nullptr;
  // With ALLOCATE_BUFFER the system allocates the text and stores its address in `text`, hence the
  // cast, and LocalFree has to release it. IGNORE_INSERTS leaves placeholders such as %1 alone, as
  // no arguments are passed for them.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring description = length > 0 && text ? std::wstring(text, length) : std::wstring();
  LocalFree(text);
  // Works from the end, so "Access is denied.\r\n" becomes "Access is denied".
  while (!description.empty() && (description.back() == L'\n' || description.back() == L'\r' ||
                                  description.back() == L'.' || description.back() == L' '))
    description.pop_back();
  return Utf8(description);
}

namespace {

// 0 for a code no errno stands for.
int KnownErrno(unsigned long code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
      return ENOENT;
    // A missing folder on the way gives ENOTDIR, which keeps it apart from the ENOENT of a missing
    // file.
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY:
      return ENOTDIR;
    case ERROR_TOO_MANY_OPEN_FILES:
      return EMFILE;
    case ERROR_ACCESS_DENIED:
    case ERROR_CANNOT_MAKE:
      return EACCES;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
      return EBUSY;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_PARAMETER:
      return EINVAL;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_FILE_TOO_LARGE:
      return EFBIG;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
      return EPIPE;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    case ERROR_CANT_RESOLVE_FILENAME:
      return ELOOP;
    case ERROR_IO_DEVICE:
      return EIO;
    default:
      return 0;
  }
}

}  // namespace

int ErrnoOf(unsigned long code) {
  const int error = KnownErrno(code);
  return error != 0 ? error : EIO;
}

Failure WindowsFailure(unsigned long code, const std::string& name) {
  const int error = KnownErrno(code);
  std::string reason = WindowsErrorText(code);
  // Tests for 0 and not for EIO, because ERROR_IO_DEVICE is a listed code and takes the ordinary
  // message with the file's name.
  if (error == 0)
    return Failure(FailureKind::kAsGiven, IoErrorMessage(static_cast<int>(code)), {}, nullptr, {}, reason);
  // EBUSY gathers several codes, locks and mapped files among them; the system's text in
  // parentheses still tells which one it was.
  if (error == EBUSY)
    reason = "the file is open in another program, which does not let it be replaced (" + reason + ")";
  return Failure(FailureKind::kAsGiven, FileErrorMessage(error, name), {}, nullptr, {}, reason);
}

void ThrowWindowsError(unsigned long code, const std::string& name) { throw WindowsFailure(code, name); }

}  // namespace quelvar
