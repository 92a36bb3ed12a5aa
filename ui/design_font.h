#pragma once

#include <QFont>
#include <QString>

class QWidget;

namespace quelvar {

// The font a window names by its Windows face and character height in pixels (a height of -11 is
// 11 here). A face this system lacks falls back to the system's sans-serif face; Chinese characters
// always find a face with CJK glyphs (SimSun, else WenQuanYi Micro Hei).
QFont WindowsFont(const QString& family, int pixelHeight);

// Gives widget that font, bold if asked, with black text while it is enabled: the look its window was
// designed with.
void SetDesignFont(QWidget* widget, const QString& family, int pixels, bool bold = false);

}  // namespace quelvar
