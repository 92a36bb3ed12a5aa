#pragma once

#include <QFont>
#include <QString>

namespace quelvar {

// The font a window names by its Windows face and character height in pixels (a height of -11 is
// 11 here). A face this system lacks falls back to the system's sans-serif face; Chinese characters
// always find a face with CJK glyphs (SimSun, else WenQuanYi Micro Hei).
QFont WindowsFont(const QString& family, int pixelHeight);

}  // namespace quelvar
