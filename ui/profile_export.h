#pragma once

#include <QString>
#include <functional>

class QPoint;
class QWidget;

namespace quelvar {

class ProfileView;

enum class PictureFormat { kPng, kSvg };

// The export's save-file dialog, titled as given, for files of the format: the chosen file's full
// name, or an empty text when cancelled.
using SavePictureDialog = std::function<QString(QWidget* parent, const QString& title, PictureFormat format)>;
QString ChoosePictureFile(QWidget* parent, const QString& title, PictureFormat format);

// Writes the view's picture at its current size: a PNG of twice its pixels, or an SVG drawing.
// Throws Failure "Cannot write <path>" when the file cannot be written.
void SaveProfilePicture(const ProfileView& view, PictureFormat format, const QString& path);

// The view's context menu, opened at globalPos: an entry per format, enabled while a profile shows.
// The chosen one asks for the file through the view's SaveDialog1 and writes the picture there; a
// failure goes to the window's error report.
void ShowExportMenu(ProfileView& view, const QPoint& globalPos);

}  // namespace quelvar
