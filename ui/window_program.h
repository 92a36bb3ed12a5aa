#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

class QCoreApplication;

namespace quelvar {

class TForm1;

// The window program's command line: quelvar [FILE], or --help, or --version ("--" ends the options,
// so a FILE may begin with "-"). Help and version win over everything else given with them.
struct WindowCommandLine {
  enum class Action { kOpen, kHelp, kVersion, kBadArguments };
  Action action = Action::kOpen;
  QString file;   // kOpen: the file to open at start, or "" for none
  QString error;  // kBadArguments: what is wrong, for standard error
};
WindowCommandLine ReadWindowCommandLine(const QStringList& arguments);  // without the program's name

// Installs Qt's own Chinese texts (qtbase_zh_CN.qm from Qt's translations folder), so its dialogs,
// buttons and context menus speak the window's language whatever the system's locale is. False when
// the translation is not installed: Qt's texts then stay English.
bool InstallQtChineseTexts(QCoreApplication& application);

// Shows the window and opens the command line's file as the browse button opens a chosen one: a
// table is imported, any other name goes into the file name box, as if typed there (it loads by the
// same path, and a failure is reported as for a typed name).
void OpenWindow(TForm1& form, const QString& file);

// The program's icon, from its PNG renderings of 16, 32, 64 and 128 pixels.
QIcon ProgramIcon();

// The program: reads the command line (help and version need no display), starts Qt, opens the
// window and runs until it closes. 0, or 2 for bad arguments.
int RunWindowProgram(int argc, char** argv);

}  // namespace quelvar
