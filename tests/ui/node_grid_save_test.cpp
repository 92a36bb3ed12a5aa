#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "tests/ui/main_window_fixture.h"
#include "tests/ui/ui_test_registry.h"

namespace quelvar {

using test::FiveNodes;
using test::Lines;
using test::MainWindowFixture;

namespace {

// The grid gives up the focus to the control named (buttons, text boxes and the unit box) by a click,
// or by the keys that leave it for the next or previous control.
void LeaveGridFor(const MainWindowFixture& f, const QString& control) {
  const TForm1& form = *f.form;
  if (control == "Ctrl+Tab") QTest::keyClick(f.Editor(), Qt::Key_Tab, Qt::ControlModifier);
  if (control == "Ctrl+Shift+Tab")  // as X11 reports it
    QTest::keyClick(f.Editor(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  const std::pair<QWidget*, const char*> controls[] = {
      {form.Button1, "Button1"}, {form.Button2, "Button2"}, {form.Button3, "Button3"},
      {form.Edit1, "Edit1"},     {form.Edit2, "Edit2"},     {form.ComboBox1->lineEdit(), "ComboBox1"}};
  for (const auto& [widget, name] : controls) {
    if (control == name) QTest::mouseClick(widget, Qt::LeftButton);
  }
}

QString Results(const TForm1& form) { return form.Edit2->text() + " " + form.Edit3->text(); }

const QByteArray kUnrounded = Lines({"0 100.0004", "1.234 101.2345", "3 103"});

}  // namespace

// Leaving the grid after an edit saves it to the file named in the box and loads it again; what is
// saved, what is refused, and what saves nothing.
class NodeGridSaveTest : public QObject {
  Q_OBJECT
 private slots:
  void leavingTheGridSavesTheEditAndReloads_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("calculate button") << "Button1";
    QTest::newRow("browse button") << "Button3";
    QTest::newRow("exit button") << "Button2";
    QTest::newRow("file box") << "Edit1";
    QTest::newRow("length box") << "Edit2";
    QTest::newRow("unit box") << "ComboBox1";
    QTest::newRow("Ctrl+Tab: the next control, the file box") << "Ctrl+Tab";
    QTest::newRow("Ctrl+Shift+Tab: the previous control, the browse button") << "Ctrl+Shift+Tab";
  }
  void leavingTheGridSavesTheEditAndReloads() {
    QFETCH(QString, control);
    MainWindowFixture f;
    f.Open("p.txt", FiveNodes());
    QByteArrayList fileWhenBrowsed;
    f.form->OpenDialog1 = [&](QWidget*, const QString&) {
      fileWhenBrowsed << f.ReadFile("p.txt");
      return QString();
    };
    f.ClickCell(2, 3);
    f.TypeInGrid("102.5");
    QCOMPARE(NodeCount, 5);
    LeaveGridFor(f, control);
    QCOMPARE(f.ReadFile("p.txt"), Lines({"    0.0   100.0", "    1.0   101.0", "    2.0  102.5",
                                         "    3.0   103.0", "    4.0   104.0"}));
    QCOMPARE(f.Column(2, 3, 3), QStringList{" 102.500"});  // reloaded: the display format again
    QVERIFY(!Modified);
    if (control == "Button3") QCOMPARE(fileWhenBrowsed, QByteArrayList{f.ReadFile("p.txt")});  // saved first
    QCOMPARE(f.form->isVisible(), control != "Button2");
    if (control == "Button1") QCOMPARE(Results(*f.form), " 4.000(km) 1.0625(‰)");
    if (control == "Ctrl+Tab") QVERIFY(f.form->Edit1->hasFocus());
    if (control == "Ctrl+Shift+Tab") {
      QVERIFY(f.form->Button3->hasFocus());
      QVERIFY(fileWhenBrowsed.isEmpty());  // the focus only: the button is not pressed
    }
  }

  // Only the data keys mark the grid as edited; leaving it unedited never rewrites (and rounds) the file.
  void onlyDataKeysMarkTheGridEdited_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("keys");  // pressed after typing
    QTest::addColumn<int>("caret");     // -1: the text all selected, as the click left it
    QTest::addColumn<bool>("saved");
    // clang-format off
    QTest::newRow("blanks") << "  " << "" << -1 << false;
    QTest::newRow("backspaces") << "\b\b" << "" << -1 << false;
    QTest::newRow("Delete") << "" << "Delete" << -1 << false;
    QTest::newRow("pasting") << "" << "Shift+Insert" << -1 << false;
    QTest::newRow("Enter") << "" << "Return" << -1 << false;
    QTest::newRow("letters") << "ab" << "" << -1 << false;
    QTest::newRow("a digit") << "7" << "" << -1 << true;
    QTest::newRow("a minus") << "-" << "" << 4 << true;
    QTest::newRow("a point") << "." << "" << -1 << true;
    QTest::newRow("Ctrl+N") << "" << "Ctrl+N" << -1 << true;
    QTest::newRow("Ctrl+Y") << "" << "Ctrl+Y" << -1 << true;
    // clang-format on
  }
  void onlyDataKeysMarkTheGridEdited() {
    QFETCH(QString, typed);
    QFETCH(QString, keys);
    QFETCH(int, caret);
    QFETCH(bool, saved);
    MainWindowFixture f;
    int asked = 0;  // whether to round the file's numbers: yes
    f.form->btndlg = [&](const QString&, const QString&, std::int32_t& answer) {
      ++asked;
      answer = 1;
    };
    f.Open("p.txt", kUnrounded);
    QGuiApplication::clipboard()->setText("9");
    f.ClickCell(1, 2);
    if (caret >= 0) f.Editor()->setCursorPosition(caret);
    f.TypeInGrid(typed.toLatin1().constData());
    f.PressInGrid(keys);
    QCOMPARE(Modified, saved);
    f.ClickFileBox();
    QCOMPARE(f.ReadFile("p.txt") != kUnrounded, saved);
    QCOMPARE(asked, saved ? 1 : 0);
  }

  void deletionAloneSavesNothingAndTheNodeStaysInTheComputation() {
    MainWindowFixture f;
    f.Open("p.txt", Lines({"0 100", "1 110", "3 130"}));
    f.ClickCell(1, 3);
    f.PressInGrid(Qt::Key_Delete);
    QTest::mouseClick(f.form->Button1, Qt::LeftButton);
    QCOMPARE(f.ReadFile("p.txt"), Lines({"0 100", "1 110", "3 130"}));
    QCOMPARE(Results(*f.form), " 3.000(km) 10.0000(‰)");
    QCOMPARE(f.Column(1, 3, 3), QStringList{""});  // the grid shows the deletion all the same
    // Once a data key has marked the grid edited, the same deletion removes the node.
    f.ClickCell(2, 1);
    f.TypeInGrid("100");
    f.ClickCell(1, 3);
    f.PressInGrid(Qt::Key_Delete);
    QTest::mouseClick(f.form->Button1, Qt::LeftButton);
    QCOMPARE(f.ReadFile("p.txt"), Lines({"    0.0  100", "    1.0   110.0"}));
    QCOMPARE(Results(*f.form), " 1.000(km) 10.0000(‰)");
  }

  void rowSevenAloneWithNoFileWritesAOneNodeFile() {
    MainWindowFixture f;
    f.TypeFileName("new.txt");
    QCOMPARE(f.Grid()->RowCount(), 1001);
    f.ClickCell(1, 1);
    for (int i = 0; i < 6; ++i) f.PressInGrid(Qt::Key_Down);
    QCOMPARE(f.Grid()->Row(), 7);
    f.TypeInGrid("2.5\t70");
    QCOMPARE(NodeCount, 7);
    f.ClickFileBox();
    QCOMPARE(f.ReadFile("new.txt"), Lines({"2.5  70"}));
    QCOMPARE(NodeCount, 1);
    QCOMPARE(f.Grid()->RowCount(), 2);
    QCOMPARE(f.Column(1, 1, 1), QStringList{"    2.50"});
    QVERIFY(!f.form->Button1->isEnabled());
  }

  // A cell that would not read back as the node it shows is refused: the error names the row, the
  // file stays as it was, the grid keeps the edit and the next exit tries again.
  void leavingACellThatWouldNotReadBackIsRefused_data() {
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("leave");  // keys, or "click" on another cell
    QTest::addColumn<QString>("error");  // "" when the save goes through
    QTest::addColumn<QString>("line");   // the row's line saved, or the text the grid keeps
    // clang-format off
    QTest::newRow(". 5 left by arrow: saved as 0.5")
        << QPoint(1, 2) << ". 5" << "Down" << "" << "0.5   101.0";
    QTest::newRow(". 5 left by Enter: 0. 5 refused")
        << QPoint(1, 2) << ". 5" << "Return" << "第2行的起点距不是数字." << "0. 5";
    QTest::newRow("1-2 left by a click: refused")
        << QPoint(1, 2) << "1-2" << "click" << "第2行的起点距不是数字." << "1-2";
    QTest::newRow("lone minus in an elevation: refused")
        << QPoint(2, 4) << "-" << "click" << "第4行的高程不是数字." << "-";
    // clang-format on
  }
  void leavingACellThatWouldNotReadBackIsRefused() {
    QFETCH(QPoint, cell);
    QFETCH(QString, typed);
    QFETCH(QString, leave);
    QFETCH(QString, error);
    QFETCH(QString, line);
    MainWindowFixture f;
    f.Open("p.txt", FiveNodes());
    f.ClickCell(cell.x(), cell.y());
    f.TypeInGrid(typed.toLatin1().constData());
    f.LeaveCellBy(leave);
    f.ClickFileBox();
    if (error.isEmpty()) {
      QVERIFY(f.ReadFile("p.txt").contains("\r\n" + line.toLatin1() + "\r\n"));
      QVERIFY(!Modified);
      return;
    }
    QCOMPARE(f.TakeErrors(), QStringList{error});
    QCOMPARE(f.ReadFile("p.txt"), FiveNodes());
    QCOMPARE(f.Column(cell.x(), cell.y(), cell.y()), QStringList{line});
    QVERIFY(Modified);
    f.ClickCell(2, 1);
    LeaveGridFor(f, "Button1");  // the next exit tries again, and the calculation still runs on the store
    QCOMPARE(f.TakeErrors(), QStringList{error});
    QCOMPARE(Results(*f.form), " 4.000(km) 1.0000(‰)");
  }

  void unsavableFileIsReported_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");
    // clang-format off
    QTest::newRow("missing folder") << "nofolder/p.txt" << "Invalid filename.";
    QTest::newRow("read-only file") << "readonly.txt" << "File access denied.";
    QTest::newRow("a folder named") << "sub" << "File access denied.";
    // clang-format on
  }
  void unsavableFileIsReported() {
    QFETCH(QString, name);
    QFETCH(QString, error);
    MainWindowFixture f;
    QVERIFY(QDir(f.folder.path()).mkdir("sub"));
    f.WriteFile("readonly.txt", FiveNodes());
    QVERIFY(QFile::setPermissions(f.Path("readonly.txt"),
                                  QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    f.TypeFileName(name);
    f.ClickCell(1, 1);
    f.TypeInGrid("9\t9");
    f.ClickFileBox();
    QCOMPARE(f.TakeErrors(), QStringList{error});
    QVERIFY(Modified);
    QCOMPARE(f.Column(1, 1, 1), QStringList{"9"});
    QCOMPARE(f.ReadFile("readonly.txt"), FiveNodes());
    QVERIFY(!QFile::exists(f.Path("nofolder")));
  }

  void successfulSaveClearsTheEditedMark() {
    MainWindowFixture f;
    f.Open("p.txt", FiveNodes());
    f.ClickCell(2, 1);
    f.TypeInGrid("7");
    f.ClickFileBox();
    QCOMPARE(f.ReadFile("p.txt").left(11), QByteArray("    0.0  7\r"));
    QVERIFY(!Modified);
    // Another program rewrites the file: leaving the unedited grid again does not write it over.
    f.WriteFile("p.txt", kUnrounded);
    f.ClickCell(2, 2);
    f.ClickFileBox();
    QCOMPARE(f.ReadFile("p.txt"), kUnrounded);
  }

  void successfulLoadClearsTheEditedMark() {
    MainWindowFixture f;
    f.WriteFile("p.txt", FiveNodes());
    QVERIFY(QFile::setPermissions(f.Path("p.txt"), QFile::ReadOwner));
    f.WriteFile("q.txt", kUnrounded);
    f.TypeFileName("p.txt");
    f.ClickCell(2, 1);
    f.TypeInGrid("7");
    f.ClickFileBox();
    QCOMPARE(f.TakeErrors(), QStringList{"File access denied."});
    QVERIFY(Modified);
    // Naming another file drops the edits that could not be saved: that file loads unedited, and
    // leaving its grid does not write it over (nor round its values).
    f.TypeFileName("q.txt");
    QVERIFY(!Modified);
    f.ClickCell(2, 2);
    f.ClickFileBox();
    QCOMPARE(f.ReadFile("q.txt"), kUnrounded);
  }

  void gridOfAPartlyLoadedFileIsNeverSavedOverIt() {
    MainWindowFixture f;
    const QByteArray bad = Lines({"0 100", "1 101", "x 102", "3 103"});
    f.Open("p.txt", bad);
    QCOMPARE(f.TakeErrors(), QStringList{"Invalid numeric input."});
    f.ClickCell(2, 1);
    f.TypeInGrid("5");
    f.ClickFileBox();
    QCOMPARE(f.TakeErrors(), QStringList{"数据文件没有完全读入，表格里只有它的一部分，不能存回该文件；"
                                         "请改正文件，或读入另一个文件."});
    QCOMPARE(f.ReadFile("p.txt"), bad);
    QVERIFY(Modified);
    // Corrected and loaded again, it saves as any other file.
    f.Open("p.txt", Lines({"0 100", "1 101", "2 102", "3 103"}));
    QVERIFY(!f.form->LoadFailed());
    f.ClickCell(2, 1);
    f.TypeInGrid("5");
    f.ClickFileBox();
    QCOMPARE(f.ReadFile("p.txt"),
             Lines({"    0.0  5", "    1.0   101.0", "    2.0   102.0", "    3.0   103.0"}));
  }

  // Closing by the title bar's button (or Alt+F4) with unsaved edits saves them first; when that fails
  // the user is asked, naming the failure, whether to close without saving (no keeps the window and
  // the edits), and no error report shows besides.
  void closingWithUnsavedEditsSavesThemFirst_data() {
    QTest::addColumn<bool>("edited");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("closeUnsaved");  // the answer when the save failed
    QTest::addColumn<bool>("closed");
    QTest::newRow("no edits: closes") << false << true << false << true;
    QTest::newRow("edits saved, then closes") << true << true << false << true;
    QTest::newRow("save fails, close unsaved? yes: closes") << true << false << true << true;
    QTest::newRow("save fails, close unsaved? no: stays open") << true << false << false << false;
  }
  void closingWithUnsavedEditsSavesThemFirst() {
    QFETCH(bool, edited);
    QFETCH(bool, writable);
    QFETCH(bool, closeUnsaved);
    QFETCH(bool, closed);
    MainWindowFixture f;
    QStringList asked;
    f.form->CloseUnsavedDlg = [&](QWidget* parent, const QString& text) {
      asked << text + (parent == f.form.get() ? "" : " (not over the window)");
      return closeUnsaved;
    };
    f.WriteFile("p.txt", FiveNodes());
    if (!writable) QVERIFY(QFile::setPermissions(f.Path("p.txt"), QFile::ReadOwner));
    f.TypeFileName("p.txt");
    f.ClickCell(2, 1);
    if (edited) f.TypeInGrid("7");
    f.form->close();
    QCOMPARE(!f.form->isVisible(), closed);
    QCOMPARE(f.ReadFile("p.txt") == FiveNodes(), !(edited && writable));
    QCOMPARE(Modified, edited && !writable);
    const QStringList question{"关闭前保存数据文件失败：\nFile access denied.\n\n不保存就关闭窗口吗？"};
    QCOMPARE(asked, writable ? QStringList() : question);
    if (!closed) {  // the next try asks again
      f.form->close();
      QCOMPARE(asked.size(), 2);
      Modified = false;
    }
  }
};

QUELVAR_UI_TEST(NodeGridSaveTest)

}  // namespace quelvar

#include "node_grid_save_test.moc"
