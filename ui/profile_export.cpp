/*
 * Draws the profile view into a PNG or SVG file and runs the context menu that leads there or to
 * the calculation report. ShowExportMenu takes the choice, asks for a path through the view's own
 * dialog members and hands it to SaveProfilePicture. That picks the writer by format and turns a
 * false result into a Failure. Both writers draw through the view's Render, so the two formats
 * share one drawing routine.
 */
#include "ui/profile_export.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QSvgGenerator>
#include <utility>

#include "core/failure.h"
#include "ui/error_report.h"
#include "ui/gb2312.h"
#include "ui/profile_report.h"
#include "ui/profile_view.h"
#include "ui/window_texts.h"

namespace quelvar {
namespace {

constexpr qreal kPngScale = 2;  // sharp enough for a printed report

bool WritePng(const ProfileView& view, const QString& path) {
  // A view of 600 by 400 gives an image of 1200 by 800 pixels. The device pixel ratio lets Render
  // keep working in view coordinates, and it must be set before the painter opens on the image.
  QImage image(view.size() * kPngScale, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(kPngScale);
  // A new QImage holds uninitialised pixels, so it is filled before drawing.
  image.fill(Qt::white);
  QPainter painter(&image);
  view.Render(painter, view.rect(), false);
  painter.end();
  return image.save(path, "PNG");
}

bool WriteSvg(const ProfileView& view, const QString& path) {
  QSvgGenerator svg;
  svg.setFileName(path);
  svg.setSize(view.size());
  svg.setViewBox(view.rect());
  svg.setTitle(QStringLiteral("Quelvar"));
  svg.setDescription(QString::fromUtf8(texts::kPictureDescription));
  QPainter painter;
  // Opening the painter opens the file, so a path that cannot be opened returns false before
  // anything is drawn.
  if (!painter.begin(&svg)) return false;
  view.Render(painter, view.rect(), false);
  return painter.end();
}

QString Extension(PictureFormat format) {
  return format == PictureFormat::kPng ? QStringLiteral("png") : QStringLiteral("svg");
}

}  // namespace

QString SuggestedPicturePath(const QString& profileFile, PictureFormat format) {
  const QFileInfo file(profileFile);
  // The base name is empty for a name such as ".profile", whose only dot comes first; the whole
  // name is then used, giving ".profile.png". A name such as "river.2.txt" loses only its last
  // extension and gives "river.2.png".
  const QString name = file.completeBaseName().isEmpty() ? file.fileName() : file.completeBaseName();
  return QDir(file.absolutePath()).filePath(name + '.' + Extension(format));
}

std::unique_ptr<QFileDialog> PictureFileDialog(QWidget* parent, const QString& title, PictureFormat format,
                                               const QString& suggested) {
  const bool png = format == PictureFormat::kPng;
  auto dialog = std::make_unique<QFileDialog>(parent, title);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setDefaultSuffix(Extension(format));
  dialog->setNameFilter(QString::fromUtf8(png ? texts::kPngFilter : texts::kSvgFilter) + " (*." +
                        Extension(format) + ')');
  // With nothing suggested, the dialog keeps its own starting folder and an empty name.
  if (!suggested.isEmpty()) {
    const QFileInfo file(suggested);
    dialog->setDirectory(file.absolutePath());
    dialog->selectFile(file.fileName());
  }
  return dialog;
}

QString ChoosePictureFile(QWidget* parent, const QString& title, PictureFormat format,
                          const QString& suggested) {
  const std::unique_ptr<QFileDialog> dialog = PictureFileDialog(parent, title, format, suggested);
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return {};
  return dialog->selectedFiles().first();
}

void SaveProfilePicture(const ProfileView& view, PictureFormat format, const QString& path) {
  const bool written = format == PictureFormat::kPng ? WritePng(view, path) : WriteSvg(view, path);
  if (!written) {
    throw Failure(ToGb2312(QString::fromUtf8(texts::kCannotWrite).arg(QDir::toNativeSeparators(path))));
  }
}

void ShowExportMenu(ProfileView& view, const QPoint& globalPos) {
  QMenu menu(&view);
  for (const auto& [format, text] :
       {std::pair{PictureFormat::kPng, texts::kSavePng}, std::pair{PictureFormat::kSvg, texts::kSaveSvg}}) {
    QAction* entry = menu.addAction(QString::fromUtf8(text));
    entry->setData(static_cast<int>(format));
    entry->setEnabled(!view.Plot().nodes.empty());
  }
  // The calculation report needs a result.
  menu.addSeparator();
  QAction* saveReport = menu.addAction(QString::fromUtf8(texts::kSaveReport));
  QAction* printReport = menu.addAction(QString::fromUtf8(texts::kPrintReport));
  saveReport->setEnabled(view.CanReport());
  printReport->setEnabled(view.CanReport());
  const QAction* chosen = menu.exec(globalPos);
  // A menu dismissed without a choice returns null.
  if (!chosen) return;
  Guarded([&] {
    if (chosen == saveReport || chosen == printReport) {
      // The fields are asked for before the printer or the path, so a cancel here ends the action
      // with no further dialog.
      const std::optional<ReportFields> fields = AskViewReportFields(view);
      if (!fields) return;
      if (chosen == printReport) {
        PrintProfileReport(view, *fields);
        return;
      }
      const QString path = view.SaveReportDialog1(&view, chosen->text(), SuggestedReportFile(view));
      if (!path.isEmpty()) SaveProfileReport(view, path, *fields);
      return;
    }
    // Only the two picture entries get this far, and each had its format stored as its data when
    // it was added.
    const auto format = static_cast<PictureFormat>(chosen->data().toInt());
    const QString suggested = SuggestedPicturePath(view.ProfileFile(), format);
    const QString path = view.SaveDialog1(&view, chosen->text(), format, suggested);
    if (!path.isEmpty()) SaveProfilePicture(view, format, path);
  });
}

}  // namespace quelvar
