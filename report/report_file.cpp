/*
 * Copies the rendered bytes into a string for the core's file writer.
 */
#include "report/report_file.h"

#include "core/file_replacement.h"

namespace quelvar {

void WriteReportFile(const std::string& name, const QByteArray& bytes) {
  ReplaceFileContent(name, bytes.toStdString());
}

}  // namespace quelvar
