#pragma once

#include <QFile>
#include <QString>

#include <string>

namespace quelvar {

// A file name as the core's functions take it: the system's own bytes (QFile::encodeName) on Linux,
// UTF-8 on Windows, where the core's platform layer makes the wide name of it; QFile::encodeName
// would give the ANSI code page there, in which 某河纵断面.txt has no spelling.
inline std::string CoreFileName(const QString& path) {
#ifdef _WIN32
  return path.toUtf8().toStdString();
#else
  return QFile::encodeName(path).toStdString();
#endif
}

}  // namespace quelvar
