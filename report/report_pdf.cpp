/*
 * Sets up a PDF writer on a device and lets PaintReport fill it. The file version goes through
 * memory: ReportPdf has to return before WriteReportFile is called, so a rendering failure never
 * reaches the disk.
 */
#include "report/report_pdf.h"

#include <QBuffer>
#include <QFile>
#include <QPdfWriter>

#include "core/failure.h"
#include "report/file_name.h"
#include "report/report_file.h"
#include "report/report_layout.h"
#include "report/report_pages.h"
#include "report/report_texts.h"

namespace quelvar {
namespace {

constexpr int kResolution = 1200;

}  // namespace

QPageLayout ReportPageLayout() {
  // Left, top, right, bottom. The ODT's text width repeats the 25 and 18, so a change here belongs
  // there too.
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(25, 15, 18, 15),
                     QPageLayout::Millimeter);
}

bool WriteReportPdf(const ReportDocument& document, QIODevice& device, const QPageLayout& layout) {
  QPdfWriter pdf(&device);
  pdf.setResolution(kResolution);
  pdf.setPageLayout(layout);
  pdf.setTitle(QString::fromStdString(ReportTitle(document)));
  pdf.setCreator(QString::fromUtf8(report_texts::kProgramName) + " " + QStringLiteral(QUELVAR_VERSION));
  return PaintReport(document, pdf) > 0;
}

QByteArray ReportPdf(const ReportDocument& document, const QPageLayout& layout) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // Zero pages, reported as false by the device version, becomes an exception here, so no partial
  // bytes are returned.
  if (!WriteReportPdf(document, buffer, layout)) throw Failure(report_texts::kNotPainted);
  buffer.close();
  return bytes;
}

void WriteReportPdf(const ReportDocument& document, const QString& path) {
  WriteReportFile(SystemName(path), ReportPdf(document));
}

}  // namespace quelvar
