#include "design_font.h"

#include <QFont>
#include <QPalette>
#include <QStringList>
#include <QWidget>

namespace quelvar {

void SetDesignFont(QWidget* widget, const QString& family, int pixels, bool bold) {
  QFont font = widget->font();
  font.setFamilies({family, QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
  font.setPixelSize(pixels);
  font.setBold(bold);
  widget->setFont(font);
  QPalette palette = widget->palette();
  for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
    palette.setColor(role, Qt::black);
  widget->setPalette(palette);
}

}  // namespace quelvar
