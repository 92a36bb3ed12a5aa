/*
 * Builds a font from a family list: the requested face or its substitute first, then an installed
 * Chinese face for glyphs the first lacks.
 */
#include "windows_font.h"

#include <QFontDatabase>
#include <QStringList>

namespace quelvar {
namespace {

const QStringList& CjkFaces() {
  // In order of preference: the first one installed wins.
  static const QStringList faces{"SimSun", QString::fromUtf8("宋体"), "NSimSun", "WenQuanYi Micro Hei"};
  return faces;
}

QString FirstInstalled(const QStringList& faces) {
  for (const QString& face : faces) {
    if (QFontDatabase::hasFamily(face)) return face;
  }
  return {};
}

}  // namespace

QFont WindowsFont(const QString& family, int pixelHeight) {
  QStringList families;
  if (QFontDatabase::hasFamily(family)) {
    families << family;
  } else if (!CjkFaces().contains(family)) {
    // Not reached for a missing Chinese face: with NSimSun absent and SimSun installed, the list
    // holds SimSun alone.
    families << QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  }
  const QString cjk = FirstInstalled(CjkFaces());
  if (!cjk.isEmpty() && !families.contains(cjk)) families << cjk;
  QFont font;
  font.setFamilies(families);
  font.setPixelSize(pixelHeight);
  return font;
}

}  // namespace quelvar
