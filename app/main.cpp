// The program's start: the toolkit, the main window, the message loop until the window closes.
#include <QApplication>
#include <QIcon>

#include "ui/main_window.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quelvar"));
  QApplication::setDesktopFileName(QStringLiteral("quelvar"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/quelvar.svg")));
  quelvar::TForm1 form;
  quelvar::Form1 = &form;
  form.show();
  QApplication::exec();
  return 0;
}
