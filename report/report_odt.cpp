/*
 * Renders the report into a text document in memory and returns it as ODF bytes. A missing font
 * throws, while a failed write gives an empty array, so callers have both to handle.
 */
#include "report/report_odt.h"

#include <QBuffer>
#include <QTextDocument>
#include <QTextDocumentWriter>

#include "report/report_fonts.h"
#include "report/report_layout.h"
#include "report/text_bands.h"

namespace quelvar {
namespace {

// The A4 text's width within the PDF's margins (25 and 18 mm), in points.
constexpr double kTextWidth = (210 - 25 - 18) / 25.4 * 72;

}  // namespace

QByteArray ReportOdt(const ReportDocument& document) {
  RequireReportFont();
  QTextDocument text;
  text.setMetaInformation(QTextDocument::DocumentTitle, QString::fromStdString(ReportTitleLine(document)));
  TextBands bands(text, kTextWidth);
  // One run without section pages is enough: the contents then list titles with no page numbers.
  LayOutReport(document, bands);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly)) return {};
  QTextDocumentWriter writer(&buffer, "odf");
  if (!writer.write(&text)) return {};
  return bytes;
}

}  // namespace quelvar
