#include "ui/output_file.h"

#include <QDir>
#include <QFile>
#include <exception>

#include "core/failure.h"
#include "core/file_replacement.h"
#include "ui/error_report.h"
#include "ui/gb2312.h"

namespace quelvar {

void WriteFileOrSayWhy(const char* text, const QString& path, const QByteArray& bytes) {
  try {
    ReplaceFileContent(QFile::encodeName(path).toStdString(), bytes.toStdString());
  } catch (const std::exception& failure) {
    const QString why = FromGb2312(WindowMessage(failure));
    throw Failure(ToGb2312(QString::fromUtf8(text).arg(QDir::toNativeSeparators(path), why)));
  }
}

}  // namespace quelvar
