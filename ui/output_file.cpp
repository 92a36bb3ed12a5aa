/*
 * Writes finished bytes through ReplaceFileContent and rethrows a standard exception from it as
 * one Failure that names the path and the cause as Why words it.
 */
#include "ui/output_file.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <exception>
#include <utility>

#include "core/failure.h"
#include "core/file_errors.h"
#include "core/file_replacement.h"
#include "report/file_name.h"
#include "ui/error_report.h"
#include "ui/gb2312.h"
#include "ui/window_texts.h"

namespace quelvar {
namespace {

// The failure's message as the window shows it, after the system's reason where the window words it.
QString Why(const std::exception& failure) {
  // A Failure carries its reason as text, so the loop below turns each code into its
  // FileErrorReason text and compares. A reason outside this table leaves the plain message.
  static const std::pair<int, const char*> kReasons[] = {
      {ENOSPC, texts::kNoSpace},      {EDQUOT, texts::kQuotaExceeded},
      {EIO, texts::kDiskError},       {EROFS, texts::kReadOnlyFileSystem},
      {EACCES, texts::kAccessDenied}, {EPERM, texts::kAccessDenied},
      {ENOENT, texts::kNoSuchFolder}, {ENAMETOOLONG, texts::kNameTooLong},
      {EFBIG, texts::kFileTooLarge}};
  const QString message = FromGb2312(WindowMessage(failure));
  const auto* own = dynamic_cast<const Failure*>(&failure);
  if (!own || own->Reason().empty()) return message;
  for (const auto& [error, reason] : kReasons) {
    if (own->Reason() == FileErrorReason(error))
      return QString::fromUtf8(texts::kReasonAndMessage).arg(QString::fromUtf8(reason), message);
  }
  return message;
}

}  // namespace

void WriteFileOrSayWhy(const char* text, const QString& path, const QByteArray& bytes) {
  try {
    ReplaceFileContent(SystemName(path), bytes.toStdString());
  } catch (const std::exception& failure) {
    // Both values go into one arg call, so a path that itself contains "%2" is not filled in by
    // mistake.
    throw Failure(ToGb2312(QString::fromUtf8(text).arg(QDir::toNativeSeparators(path), Why(failure))));
  }
}

}  // namespace quelvar
