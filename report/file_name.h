#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <string>

namespace quelvar {

// A file's name as the core's functions take it, and back: the system's own bytes on POSIX
// (QFile::encodeName), UTF-8 on Windows, whose core takes UTF-8 and calls the wide functions with it
// (QFile::encodeName there gives the ANSI code page, which lacks most characters).
inline std::string SystemName(const QString& name) {
#ifdef Q_OS_WIN
  return name.toStdString();
#else
  return QFile::encodeName(name).toStdString();
#endif
}

inline QString NameText(const std::string& name) {
#ifdef Q_OS_WIN
  return QString::fromStdString(name);
#else
  return QFile::decodeName(QByteArray::fromStdString(name));
#endif
}

}  // namespace quelvar
