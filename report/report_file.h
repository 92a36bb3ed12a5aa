#pragma once

#include <QByteArray>
#include <string>

namespace quelvar {

// Puts a report's bytes, rendered whole in memory, at `name` (in the system's encoding) through the
// core's one writer (core/file_replacement.h): an old file is replaced only once the new one is on
// disk, and only a regular file that may be written. Throws the writer's Failure, which carries the
// file's message.
void WriteReportFile(const std::string& name, const QByteArray& bytes);

}  // namespace quelvar
