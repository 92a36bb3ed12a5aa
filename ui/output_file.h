#pragma once

#include <QByteArray>
#include <QString>

namespace quelvar {

// Puts what the window rendered in memory (a picture, a report) at `path` through the core's one
// writer (core/file_replacement.h), so that a failure leaves an old file whole. Throws Failure worded by
// `text` (%1 the path, %2 why: the system's reason in Chinese where the window words it, and the file's
// message as the window shows it): "图片文件 /data/p.png 无法写入：磁盘已满（I/O error 112）".
void WriteFileOrSayWhy(const char* text, const QString& path, const QByteArray& bytes);

}  // namespace quelvar
