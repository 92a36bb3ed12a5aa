#pragma once

#include <QByteArray>
#include <QString>

#include "core/report_document.h"

namespace quelvar {

// The report as an OpenDocument text (Qt's QTextDocumentWriter, format "odf"), for the word processor
// a design institute assembles its final report in: the same texts and numbers as the PDF, headings,
// tables and the picture as an image. Empty when Qt cannot write it.
QByteArray ReportOdt(const ReportDocument& document);

}  // namespace quelvar
