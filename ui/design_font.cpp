#include "ui/design_font.h"

#include <QFontDatabase>
#include <QHash>
#include <QPalette>
#include <QStringList>
#include <QWidget>

namespace quelvar {
namespace {

const QStringList& CjkFaces() {
  static const QStringList faces{"SimSun", QString::fromUtf8("宋体"), "NSimSun", "WenQuanYi Micro Hei",
                                 "Noto Sans CJK SC"};
  return faces;
}

QString FirstInstalled(const QStringList& faces) {
  for (const QString& face : faces) {
    if (QFontDatabase::hasFamily(face)) return face;
  }
  return {};
}

QStringList FamiliesFor(const QString& family) {
  QStringList families;
  if (QFontDatabase::hasFamily(family)) {
    families << family;
  } else if (!CjkFaces().contains(family)) {
    families << QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  }
  static const QString cjk = FirstInstalled(CjkFaces());
  if (!cjk.isEmpty() && !families.contains(cjk)) families << cjk;
  return families;
}

}  // namespace

QFont WindowsFont(const QString& family, int pixelHeight) {
  // Each face is looked up once per run: asking the font database costs a font-configuration match,
  // and every control of a window asks for the same two or three faces.
  static QHash<QString, QStringList> resolved;
  auto known = resolved.constFind(family);
  if (known == resolved.constEnd()) known = resolved.insert(family, FamiliesFor(family));
  QFont font;
  font.setFamilies(*known);
  font.setPixelSize(pixelHeight);
  return font;
}

void SetDesignFont(QWidget* widget, const QString& family, int pixels, bool bold) {
  QFont font = WindowsFont(family, pixels);
  font.setBold(bold);
  widget->setFont(font);
  QPalette palette = widget->palette();
  // Black while enabled; a disabled control keeps the style's grey, so it looks disabled.
  for (const auto group : {QPalette::Active, QPalette::Inactive}) {
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
      palette.setColor(group, role, Qt::black);
    }
  }
  widget->setPalette(palette);
}

}  // namespace quelvar
