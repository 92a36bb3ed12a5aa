// The program's start: the toolkit, the main window, the message loop until the window closes.
#include <QApplication>
#include <QIcon>

#include "ui/main_window.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quelvar"));
  QApplication::setDesktopFileName(QStringLiteral("quelvar"));
  // The icon's own renderings at the sizes a window manager is given, rather than the SVG: reading the
  // SVG would load the SVG icon plugin and render four pictures before the window shows.
  QIcon icon;
  for (const int size : {16, 32, 64, 128}) icon.addFile(QStringLiteral(":/icons/quelvar-%1.png").arg(size));
  QApplication::setWindowIcon(icon);
  quelvar::TForm1 form;
  quelvar::Form1 = &form;
  form.show();
  QApplication::exec();
  return 0;
}
