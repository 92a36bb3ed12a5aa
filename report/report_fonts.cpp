/*
 * Supplies the face the report is measured and drawn in, and the check for it.
 */
#include "report/report_fonts.h"

#include <QFontDatabase>

#include "core/failure.h"
#include "report/report_texts.h"

namespace quelvar {
namespace {

const QString kFace = QStringLiteral("WenQuanYi Micro Hei");

}  // namespace

QFont ReportFont(int points) {
  QFont font(kFace);
  // PaintReport scales its painter to one unit per point, so pixels are points there.
  font.setPixelSize(points);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::PreferOutline);
  return font;
}

void RequireReportFont() {
  if (!QFontDatabase::hasFamily(kFace)) throw Failure(report_texts::kFontMissing);
}

}  // namespace quelvar
