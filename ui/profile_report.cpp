/*
 * Builds the calculation report from the profile file behind the view's result, then saves or
 * prints it. Both ways start at ViewReport, which reads the file again and refuses to go on unless
 * it still gives what the view shows. Saving renders to bytes in memory and passes them to
 * WriteFileOrSayWhy, as does printing to a file; any other print-out is painted straight onto the
 * printer. The report's fields are asked for beforehand and remembered by folder.
 */
#include "ui/profile_report.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>

#include "core/failure.h"
#include "plot/profile_plot.h"
#include "report/file_name.h"
#include "report/report_layout.h"
#include "report/report_odt.h"
#include "report/report_pages.h"
#include "report/report_pdf.h"
#include "ui/gb2312.h"
#include "ui/output_file.h"
#include "ui/profile_view.h"
#include "ui/report_fields_dialog.h"
#include "ui/window_texts.h"

namespace quelvar {
namespace {

bool SameNodes(const std::vector<PlotPoint>& a, const std::vector<PlotPoint>& b) {
  // With both end iterators given, lists of different lengths compare unequal. Coordinates must
  // match exactly, with no tolerance.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const PlotPoint& p, const PlotPoint& q) { return p.x == q.x && p.h == q.h; });
}

}  // namespace

QString ChooseReportFile(QWidget* parent, const QString& title, const QString& suggested) {
  QFileDialog dialog(parent, title);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  const QString pdf = QString::fromUtf8(texts::kPdfFilter) + QStringLiteral(" (*.pdf)");
  const QString odt = QString::fromUtf8(texts::kOdtFilter) + QStringLiteral(" (*.odt)");
  dialog.setNameFilters({pdf, odt});
  // A name typed without its extension takes the chosen kind's.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, odt](const QString& filter) {
    // The signal passes the filter's text as listed, so it is compared with the whole string built
    // above.
    dialog.setDefaultSuffix(filter == odt ? QStringLiteral("odt") : QStringLiteral("pdf"));
  });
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

ReportDocument ViewReport(const ProfileView& view, const ReportFields& fields) {
  ReportDocument document;
  document.created = SecondsNow();
  document.fields = fields;
  ReportProfile profile = LoadReportProfile(view.ResultFile(), view.ResultInMetres());
  // Needs a view that holds a result, since the pointer is dereferenced directly.
  const auto& shown = *view.ResultTexts();
  if (QString::fromStdString(profile.length) != shown.length ||
      QString::fromStdString(profile.slope) != shown.slope ||
      !SameNodes(PlotNodes(profile.store), view.Plot().nodes))
    throw Failure(ToGb2312(QString::fromUtf8(texts::kChangedSinceCalculation)));
  // The profile is moved only after the comparisons that read it.
  document.profiles.push_back(std::move(profile));
  return document;
}

QString SuggestedReportFile(const ProfileView& view) {
  const QFileInfo profile(NameText(view.ResultFile()));
  return profile.dir().filePath(profile.completeBaseName() + QString::fromUtf8(texts::kReportFileSuffix));
}

QString ReportFolder(const ProfileView& view) {
  return QFileInfo(NameText(view.ResultFile())).absolutePath();
}

std::optional<ReportFields> AskViewReportFields(ProfileView& view) {
  const QString folder = ReportFolder(view);
  ReportFields fields = RememberedReportFields(folder);
  // The dialog edits the remembered fields in place. A cancel returns before they are stored, so
  // the folder keeps its earlier ones.
  if (!view.ReportFieldsDialog1(&view, fields)) return std::nullopt;
  RememberReportFields(folder, fields);
  return fields;
}

void SaveProfileReport(const ProfileView& view, const QString& path, const ReportFields& fields) {
  const ReportDocument document = ViewReport(view, fields);
  // The name alone decides the kind, not the filter chosen in the dialog: a name not recognised as
  // OpenDocument gets a PDF.
  const bool odt = IsOpenDocumentName(SystemName(path));
  const QByteArray bytes = odt ? ReportOdt(document) : ReportPdf(document);
  // No bytes means the report could not be made; stopping here keeps an empty file from replacing
  // an old one.
  if (bytes.isEmpty()) throw Failure(ToGb2312(QString::fromUtf8(texts::kCannotMakeReport)));
  WriteFileOrSayWhy(texts::kCannotWriteReport, path, bytes);
}

void PrintProfileReport(ProfileView& view, const ReportFields& fields) {
  const ReportDocument document = ViewReport(view, fields);
  QPrinter printer(QPrinter::HighResolution);
  // The layout is set before the dialog opens, so it is the starting point and the user's own
  // choice of paper wins.
  printer.setPageLayout(ReportPageLayout());
  printer.setDocName(QString::fromStdString(ReportTitle(document)));
  if (!view.PrintDialog1(&view, printer)) return;
  // Printed to a file, the report is written as every other file: made in memory, then put on disk.
  if (!printer.outputFileName().isEmpty()) {
    // Takes the page layout as it stands after the dialog, so the PDF follows what was chosen
    // there.
    WriteFileOrSayWhy(texts::kCannotWriteReport, printer.outputFileName(),
                      ReportPdf(document, printer.pageLayout()));
    return;
  }
  // A result of zero from PaintReport is treated as a failed print.
  if (PaintReport(document, printer) == 0) throw Failure(ToGb2312(QString::fromUtf8(texts::kCannotPrint)));
}

}  // namespace quelvar
