// The window program's start: its command line, Qt's Chinese texts, the window and its message loop.
#include "ui/window_program.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPixmap>
#include <QTranslator>
#include <algorithm>
#include <tuple>

#include "core/platform/standard_stream.h"
#include "ui/main_window.h"
#include "ui/window_texts.h"

namespace quelvar {
namespace {

bool IsOption(const QString& argument, const char* shortName, const char* longName) {
  return argument == QLatin1String(shortName) || argument == QLatin1String(longName);
}

// As UTF-8 through the platform's stream writer: a Windows console shows it as characters, where the
// ANSI code page of toLocal8Bit would lose the Chinese.
void Print(int stream, const QString& text) {
  const QByteArray bytes = text.toUtf8();
  int ignored = 0;
  WriteStream(stream, bytes.constData(), static_cast<std::size_t>(bytes.size()), ignored);
}

int RefuseArguments(const WindowCommandLine& line) {
  Print(2, QStringLiteral("quelvar: ") + line.error + '\n' + QString::fromUtf8(texts::kTryHelp));
  return 2;
}

}  // namespace

WindowCommandLine ReadWindowCommandLine(const QStringList& arguments) {
  const qsizetype end = arguments.indexOf(QStringLiteral("--"));
  const QStringList options = end < 0 ? arguments : arguments.first(end);
  for (const auto& [shortName, longName, action] :
       {std::tuple{"-h", "--help", WindowCommandLine::Action::kHelp},
        std::tuple{"-v", "--version", WindowCommandLine::Action::kVersion}}) {
    for (const QString& argument : options) {
      if (IsOption(argument, shortName, longName)) return {action, {}, {}};
    }
  }
  QStringList files;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    if (i == end) continue;
    const QString& argument = arguments[i];
    const bool option = (end < 0 || i < end) && argument.startsWith('-') && argument != QStringLiteral("-");
    if (option) {
      return {WindowCommandLine::Action::kBadArguments,
              {},
              QString::fromUtf8(texts::kUnknownOption).arg(argument)};
    }
    files << argument;
  }
  if (files.size() > 1)
    return {WindowCommandLine::Action::kBadArguments, {}, QString::fromUtf8(texts::kOneFile)};
  return {WindowCommandLine::Action::kOpen, files.value(0), {}};
}

bool InstallQtChineseTexts(QCoreApplication& application) {
  auto* translator = new QTranslator(&application);
  if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

void OpenWindow(TForm1& form, const QString& file) {
  form.show();
  if (!file.isEmpty()) form.OpenFile(file);
}

// The icon's own renderings at the sizes a window manager is given, rather than the SVG: reading the
// SVG would load the SVG icon plugin and render four pictures before the window shows. Read as PNG
// only: a reader left to tell the format loads every image format plugin to ask it first.
QIcon ProgramIcon() {
  QIcon icon;
  for (const int size : {16, 32, 64, 128}) {
    QImageReader png(QStringLiteral(":/icons/quelvar-%1.png").arg(size), "png");
    png.setAutoDetectImageFormat(false);
    icon.addPixmap(QPixmap::fromImage(png.read()));
  }
  return icon;
}

int RunWindowProgram(int argc, char** argv) {
  QStringList raw;
  for (int i = 1; i < argc; ++i) raw << QString::fromLocal8Bit(argv[i]);
  WindowCommandLine line = ReadWindowCommandLine(raw);
  if (line.action == WindowCommandLine::Action::kHelp) {
    Print(1, QString::fromUtf8(texts::kCommandLineHelp));
    return 0;
  }
  if (line.action == WindowCommandLine::Action::kVersion) {
    Print(1, QStringLiteral("quelvar " QUELVAR_VERSION "\n"));
    return 0;
  }
  const bool noOption =
      std::none_of(raw.begin(), raw.end(), [](const QString& a) { return a.startsWith('-'); });
  // Without options there are no Qt options either: bad arguments need no display to be refused.
  if (line.action == WindowCommandLine::Action::kBadArguments && noOption) return RefuseArguments(line);
  QApplication application(argc, argv);  // takes Qt's own options (-platform, -style ...) away
  line = ReadWindowCommandLine(QCoreApplication::arguments().mid(1));
  if (line.action == WindowCommandLine::Action::kBadArguments) return RefuseArguments(line);
  QApplication::setApplicationName(QStringLiteral("Quelvar"));
  QApplication::setApplicationVersion(QStringLiteral(QUELVAR_VERSION));
  QApplication::setDesktopFileName(QStringLiteral("quelvar"));
  QApplication::setWindowIcon(ProgramIcon());
  InstallQtChineseTexts(application);
  TForm1 form;
  Form1 = &form;
  OpenWindow(form, line.file);
  QApplication::exec();
  return 0;
}

}  // namespace quelvar
