#include "ui/profile_report.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>

#include "core/failure.h"
#include "plot/profile_plot.h"
#include "report/report_layout.h"
#include "report/report_pages.h"
#include "report/report_pdf.h"
#include "ui/gb2312.h"
#include "ui/output_file.h"
#include "ui/profile_view.h"
#include "ui/window_texts.h"

namespace quelvar {
namespace {

bool SameNodes(const std::vector<PlotPoint>& a, const std::vector<PlotPoint>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const PlotPoint& p, const PlotPoint& q) { return p.x == q.x && p.h == q.h; });
}

}  // namespace

QString ChooseReportFile(QWidget* parent, const QString& title, const QString& suggested) {
  QFileDialog dialog(parent, title);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  dialog.setNameFilter(QString::fromUtf8(texts::kPdfFilter) + QStringLiteral(" (*.pdf)"));
  dialog.selectFile(suggested);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

bool ChooseReportPrinter(QWidget* parent, QPrinter& printer) {
  QPrintDialog dialog(&printer, parent);
  // The report prints whole: the painter draws every page, whatever range a dialog would ask for.
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                    QAbstractPrintDialog::PrintCollateCopies);
  return dialog.exec() == QDialog::Accepted;
}

ReportDocument ViewReport(const ProfileView& view) {
  ReportDocument document;
  document.created = SecondsNow();
  ReportProfile profile = LoadReportProfile(view.ResultFile(), view.ResultInMetres());
  const auto& shown = *view.ResultTexts();
  if (QString::fromStdString(profile.length) != shown.length ||
      QString::fromStdString(profile.slope) != shown.slope ||
      !SameNodes(PlotNodes(profile.store), view.Plot().nodes))
    throw Failure(ToGb2312(QString::fromUtf8(texts::kChangedSinceCalculation)));
  document.profiles.push_back(std::move(profile));
  return document;
}

QString SuggestedReportFile(const ProfileView& view) {
  const QFileInfo profile(QFile::decodeName(QByteArray::fromStdString(view.ResultFile())));
  return profile.dir().filePath(profile.completeBaseName() + QString::fromUtf8(texts::kReportFileSuffix));
}

void SaveProfileReport(const ProfileView& view, const QString& path) {
  WriteFileOrSayWhy(texts::kCannotWriteReport, path, ReportPdf(ViewReport(view)));
}

void PrintProfileReport(ProfileView& view) {
  const ReportDocument document = ViewReport(view);
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(ReportPageLayout());
  printer.setDocName(QString::fromStdString(ReportTitle(document)));
  if (!view.PrintDialog1(&view, printer)) return;
  // Printed to a file, the report is written as every other file: made in memory, then put on disk.
  if (!printer.outputFileName().isEmpty()) {
    WriteFileOrSayWhy(texts::kCannotWriteReport, printer.outputFileName(),
                      ReportPdf(document, printer.pageLayout()));
    return;
  }
  if (PaintReport(document, printer) == 0) throw Failure(ToGb2312(QString::fromUtf8(texts::kCannotPrint)));
}

}  // namespace quelvar
