#pragma once

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "tests/ui/ui_fixture.h"
#include "ui/error_report.h"
#include "ui/gb2312.h"
#include "ui/main_window.h"
#include "ui/profile_view.h"
#include "ui/program_state.h"
#include "ui/string_grid_widget.h"

namespace quelvar::test {

// A node file's bytes: each line ended with CR LF, as the program writes them.
inline QByteArray Lines(std::initializer_list<const char*> lines) {
  QByteArray bytes;
  for (const char* line : lines) bytes += QByteArray(line) + "\r\n";
  return bytes;
}

// The five nodes most cases edit, and the bytes the program saves for them unchanged.
inline QByteArray FiveNodes() { return Lines({"0 100", "1 101", "2 102", "3 103", "4 104"}); }
inline QByteArray FiveNodesSaved() {
  return Lines(
      {"    0.0   100.0", "    1.0   101.0", "    2.0   102.0", "    3.0   103.0", "    4.0   104.0"});
}

// The program as it starts, with a shown and active main window, a fresh folder for its files, error
// reports collected instead of shown and every modal dialog answered or failed. An error report left
// unchecked by TakeErrors fails the test.
struct MainWindowFixture {
  MainWindowFixture() {
    QVERIFY(folder.isValid());
    // The report's remembered fields go to this test's own settings, never the user's.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    ResetProgramState();
    SetErrorReportSink([this](const QString& text) { errors << text; });
    form = std::make_unique<TForm1>();
    form->OpenDialog1 = [](QWidget*, const QString&) {
      QTest::qFail("the real file dialog was asked for", __FILE__, __LINE__);
      return QString();
    };
    form->SaveNodeFileDialog1 = [](QWidget*, const QString&) {
      QTest::qFail("the real save dialog of a table's node file was asked for", __FILE__, __LINE__);
      return QString();
    };
    form->ProfileView1->SaveDialog1 = [](QWidget*, const QString&, PictureFormat, const QString&) {
      QTest::qFail("the real save dialog was asked for", __FILE__, __LINE__);
      return QString();
    };
    form->ProfileView1->SaveReportDialog1 = [](QWidget*, const QString&, const QString&) {
      QTest::qFail("the real save dialog of the report was asked for", __FILE__, __LINE__);
      return QString();
    };
    form->ProfileView1->PrintDialog1 = [](QWidget*, QPrinter&) {
      QTest::qFail("the real print dialog was asked for", __FILE__, __LINE__);
      return false;
    };
    // The report's fields as remembered, unchanged.
    form->ProfileView1->ReportFieldsDialog1 = [](QWidget*, ReportFields&) { return true; };
    form->btndlg = [](const QString& caption, const QString& text, std::int32_t&) {
      QTest::qFail(("an unexpected question: " + caption + " " + text).toUtf8().constData(), __FILE__,
                   __LINE__);
    };
    form->ColumnChooser1 = [](QWidget*, const ColumnQuestion& question) {
      QTest::qFail(("an unexpected column chooser: " + question.why).toUtf8().constData(), __FILE__,
                   __LINE__);
      return std::optional<ColumnAnswer>();
    };
    form->CloseUnsavedDlg = [](QWidget*, const QString& text) {
      QTest::qFail(("an unexpected question: " + text).toUtf8().constData(), __FILE__, __LINE__);
      return false;
    };
    Form1 = form.get();
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
  }
  ~MainWindowFixture() {
    form.reset();
    SetErrorReportSink({});
    ResetProgramState();
    if (!errors.isEmpty()) {
      QTest::qFail(("unexpected error report: " + errors.join(" | ")).toUtf8().constData(), __FILE__,
                   __LINE__);
    }
  }
  MainWindowFixture(const MainWindowFixture&) = delete;
  MainWindowFixture& operator=(const MainWindowFixture&) = delete;

  QString Path(const QString& name) const { return QDir(folder.path()).filePath(name); }
  void WriteFile(const QString& name, const QByteArray& bytes) const {
    QFile file(Path(name));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
  }
  QByteArray ReadFile(const QString& name) const {
    QFile file(Path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
  }

  // Clicks into the file box, selects its text and types text in its place, letter by letter.
  void TypeFileBox(const QString& text) const {
    QTest::mouseClick(form->Edit1, Qt::LeftButton);
    QTest::keyClick(form->Edit1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(form->Edit1, text);
  }
  // Names a file of the folder in the file box by typing its full path.
  void TypeFileName(const QString& name) const { TypeFileBox(Path(name)); }
  // Writes a file of the folder and names it in the file box, which loads it.
  void Open(const QString& name, const QByteArray& content) const {
    WriteFile(name, content);
    TypeFileName(name);
  }

  StringGridWidget* Grid() const { return form->jdxh; }
  QLineEdit* Editor() const { return form->jdxh->Editor(); }
  // Clicks cell (col, row), which must be in view.
  void ClickCell(int col, int row) const {
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, Grid()->CellRect(col, row).center());
  }
  void TypeInGrid(const char* keys) const { QTest::keyClicks(Editor(), keys); }
  void PressInGrid(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const {
    QTest::keyClick(Editor(), key, modifiers);
  }
  // Presses keys named with blanks between them: Return, Tab, Up, Down, Left, Right, Delete, Insert or a
  // letter, each after "Shift+" or "Ctrl+" if held ("Shift+Tab", "Ctrl+N").
  void PressInGrid(const QString& names) const {
    static const std::pair<const char*, Qt::Key> kKeys[] = {
        {"Return", Qt::Key_Return}, {"Tab", Qt::Key_Tab},      {"Down", Qt::Key_Down},
        {"Up", Qt::Key_Up},         {"Left", Qt::Key_Left},    {"Right", Qt::Key_Right},
        {"Delete", Qt::Key_Delete}, {"Insert", Qt::Key_Insert}};
    for (QString name : names.split(' ', Qt::SkipEmptyParts)) {
      Qt::KeyboardModifiers modifiers;
      for (const auto& [prefix, modifier] :
           {std::pair{"Shift+", Qt::ShiftModifier}, {"Ctrl+", Qt::ControlModifier}}) {
        if (name.startsWith(prefix)) {
          modifiers |= modifier;
          name = name.mid(static_cast<qsizetype>(std::strlen(prefix)));
        }
      }
      Qt::Key key = Qt::Key_unknown;
      if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
        key = static_cast<Qt::Key>(Qt::Key_A + (name[0].unicode() - 'A'));
      for (const auto& [keyName, named] : kKeys) {
        if (name == keyName) key = named;
      }
      QVERIFY2(key != Qt::Key_unknown, qPrintable(name));
      PressInGrid(key, modifiers);
    }
  }
  // Leaves the current cell by the keys named, or by "click" on the first distance cell.
  void LeaveCellBy(const QString& how) const {
    if (how == "click") {
      ClickCell(1, 1);
    } else {
      PressInGrid(how);
    }
  }
  // Leaves the grid the way most cases do: a click into the file box.
  void ClickFileBox() const { QTest::mouseClick(form->Edit1, Qt::LeftButton); }

  // Cell texts of one column, rows first to last.
  QStringList Column(int col, int first, int last) const {
    QStringList texts;
    for (int row = first; row <= last; ++row) texts << FromGb2312(Grid()->Cell(col, row));
    return texts;
  }
  QStringList TakeErrors() { return std::exchange(errors, {}); }

  QTemporaryDir folder;
  QTemporaryDir settings;
  ModalDialogs dialogs;
  QStringList errors;
  std::unique_ptr<TForm1> form;
};

}  // namespace quelvar::test
