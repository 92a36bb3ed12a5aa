#include "report/report_pdf.h"

#include <QBuffer>
#include <QFile>
#include <QPageLayout>
#include <QPdfWriter>

#include "core/failure.h"
#include "report/report_file.h"
#include "report/report_layout.h"
#include "report/report_pages.h"
#include "report/report_texts.h"

namespace quelvar {
namespace {

// A4 with the margins of a bound report: wider on the binding side.
const QMarginsF kMarginsMm(25, 15, 18, 15);
constexpr int kResolution = 1200;

}  // namespace

bool WriteReportPdf(const ReportDocument& document, QIODevice& device) {
  QPdfWriter pdf(&device);
  pdf.setResolution(kResolution);
  pdf.setPageLayout(
      QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, kMarginsMm, QPageLayout::Millimeter));
  pdf.setTitle(QString::fromStdString(ReportTitle(document)));
  pdf.setCreator(QString::fromUtf8(report_texts::kProgramName) + " " + QStringLiteral(QUELVAR_VERSION));
  return PaintReport(document, pdf) > 0;
}

QByteArray ReportPdf(const ReportDocument& document) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!WriteReportPdf(document, buffer)) throw Failure(report_texts::kNotPainted);
  buffer.close();
  return bytes;
}

void WriteReportPdf(const ReportDocument& document, const QString& path) {
  WriteReportFile(QFile::encodeName(path).toStdString(), ReportPdf(document));
}

}  // namespace quelvar
