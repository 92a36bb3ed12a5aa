#pragma once

#include <QString>

class QWidget;

namespace quelvar {

// Gives widget the font its window was designed with, in black: family at a height of pixels, with
// an installed CJK font behind it where the system lacks the family, so Chinese captions show in full.
void SetDesignFont(QWidget* widget, const QString& family, int pixels, bool bold = false);

}  // namespace quelvar
