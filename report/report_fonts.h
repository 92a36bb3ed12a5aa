#pragma once

#include <QFont>

namespace quelvar {

// The report's one face, WenQuanYi Micro Hei (the window's Chinese font on Debian), embedded in every
// PDF so that any reader shows the Chinese. Sized in whole points, the unit the report's painter
// works in; unhinted, so that the widths measured for the layout are the widths drawn.
QFont ReportFont(int points);

// Throws Failure (report_texts::kFontMissing) when the face is not installed: a PDF without it
// would show no Chinese.
void RequireReportFont();

}  // namespace quelvar
