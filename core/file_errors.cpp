/*
 * Maps an errno to a failure in two steps: Code turns it into a fixed number, then
 * FileErrorMessage words four of those numbers and prints the rest as "I/O error N". FileFailure
 * adds the system's own reason, which MessageAndReason shows only after a numbered message.
 */
#include "core/file_errors.h"

#include <cerrno>
#include <cstring>

#include "core/failure.h"
#include "core/path_parts.h"
#include "core/platform/file_status.h"
#include "core/platform/system.h"

namespace quelvar {
namespace {

// The error codes the messages were first defined for; other systems' errors map onto them.
constexpr int kFileNotFoundCode = 2;
constexpr int kPathNotFound = 3;
constexpr int kTooManyOpenFilesCode = 4;
constexpr int kAccessDeniedCode = 5;
constexpr int kSharingViolation = 32;
constexpr int kDiskFull = 112;
constexpr int kInvalidName = 123;
constexpr int kNameTooLong = 206;
constexpr int kFileTooLarge = 223;
constexpr int kDeviceError = 1117;
constexpr int kCannotResolveName = 1921;

bool FolderOfExists(const std::string& name) { return StatusOf(FolderOf(name)).type == FileType::kFolder; }

int Code(int error, const std::string& name) {
  switch (error) {
    case ENOENT:
      // ENOENT alone does not tell a missing file from a missing folder, so the folder is looked
      // up now, after the failed call.
      return FolderOfExists(name) ? kFileNotFoundCode : kPathNotFound;
    case ENOTDIR:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFilesCode;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return kAccessDeniedCode;
    case EBUSY:
    case ETXTBSY:
      return kSharingViolation;
    case ENOSPC:
#ifdef EDQUOT  // no quotas on Windows
    case EDQUOT:
#endif
      return kDiskFull;
    case EINVAL:
    case EILSEQ:
      return kInvalidName;
    case ENAMETOOLONG:
      return kNameTooLong;
    case EFBIG:
      return kFileTooLarge;
    case EIO:
      return kDeviceError;
    case ELOOP:
      return kCannotResolveName;
    default:
      return 10000 + error;  // outside the codes above, so never taken for one of them
  }
}

}  // namespace

std::string FileErrorMessage(int error, const std::string& name) {
  // EBUSY becomes 32, which has no wording here, and so reads "I/O error 32".
  switch (const int code = Code(error, name)) {
    case kFileNotFoundCode:
      return kFileNotFound;
    case kPathNotFound:
      return kInvalidFilename;
    case kTooManyOpenFilesCode:
      return kTooManyOpenFiles;
    case kAccessDeniedCode:
      return kFileAccessDenied;
    default:
      return IoErrorMessage(code);
  }
}

std::string FileErrorReason(int error) { return SystemErrorText(error); }

// The error comes by value, so the folder lookup may change errno without altering the message or
// the reason.
Failure FileFailure(int error, const std::string& name) {
  return Failure(FailureKind::kAsGiven, FileErrorMessage(error, name), {}, nullptr, {},
                 FileErrorReason(error));
}

void ThrowFileError(int error, const std::string& name) { throw FileFailure(error, name); }

std::string MessageAndReason(const Failure& failure) {
  const std::string message = failure.what();
  // Only the start is compared, so a longer message that begins with the prefix also gets its
  // reason, at the very end.
  if (failure.Reason().empty() || !message.starts_with(kIoErrorPrefix)) return message;
  return message + ": " + failure.Reason();
}

}  // namespace quelvar
