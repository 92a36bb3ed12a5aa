#pragma once

#include <QString>
#include <functional>
#include <memory>

class QFileDialog;
class QPoint;
class QWidget;

namespace quelvar {

class ProfileView;

enum class PictureFormat { kPng, kSvg };

// The export's save-file dialog, titled as given, for files of the format, opened on the suggested
// file's folder with its name filled in: the chosen file's full name, or an empty text when cancelled.
using SavePictureDialog = std::function<QString(QWidget* parent, const QString& title, PictureFormat format,
                                                const QString& suggested)>;
QString ChoosePictureFile(QWidget* parent, const QString& title, PictureFormat format,
                          const QString& suggested);
// That dialog, set up and not yet shown.
std::unique_ptr<QFileDialog> PictureFileDialog(QWidget* parent, const QString& title, PictureFormat format,
                                               const QString& suggested);

// The picture's suggested file: the profile file's name with the format's extension, in its folder
// ("/data/river.txt" -> "/data/river.png").
QString SuggestedPicturePath(const QString& profileFile, PictureFormat format);

// Writes the view's picture at its current size: a PNG of twice its pixels, or an SVG drawing, rendered
// in memory and then put on disk by the one writer. Throws Failure "图片文件 <path> 无法写入：<why>"
// when the file cannot be written (an old file then stays as it was).
void SaveProfilePicture(const ProfileView& view, PictureFormat format, const QString& path);

// The view's context menu, opened at globalPos: an entry per format, enabled while a profile shows.
// The chosen one asks for the file through the view's SaveDialog1, suggesting the profile's name, and
// writes the picture there; a failure goes to the window's error report.
void ShowExportMenu(ProfileView& view, const QPoint& globalPos);

}  // namespace quelvar
