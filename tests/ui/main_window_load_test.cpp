/*
 * Drives the window with key and mouse events and compares what it then shows with expected text.
 * The window tests each build their own fixture, write node files into its folder, put a name in
 * the box by typing or browsing, and read back State, grid columns and NodeCount. A file has to be
 * written before its name is entered, because the name is looked up as the text changes. Picking a
 * file also goes through the box, so its textChanged signal tells a load from none. The last test
 * needs no window and checks the file name filter alone.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "tests/ui/main_window_fixture.h"
#include "tests/ui/ui_test_registry.h"
#include "ui/node_file_dialog.h"

namespace quelvar {

using test::Lines;
using test::MainWindowFixture;

namespace {

// n nodes (i, 100 + i).
QByteArray Nodes(int n) {
  QByteArray bytes;
  // Nodes(2) gives "0  100\r\n1  101\r\n". Distances start at 0, so grid row r shows r - 1 after a
  // load.
  for (int i = 0; i < n; ++i) bytes += QByteArray::number(i) + "  " + QByteArray::number(100 + i) + "\r\n";
  return bytes;
}

// What a user sees of the window after a change of the file box.
QString State(const MainWindowFixture& f) {
  const TForm1& form = *f.form;
  // The row count includes one row above the data: five nodes give 6 rows, and row 1 holds the
  // first node.
  return QStringLiteral("grid %1, %2 rows, calculate %3, row 1 \"%4\"")
      .arg(form.jdxh->isEnabled() ? "on" : "off")
      .arg(form.jdxh->RowCount())
      .arg(form.Button1->isEnabled() ? "on" : "off")
      .arg(f.Column(1, 1, 1).front());
}

}  // namespace

// The file box and the browse button: what a name in the box loads, and the grid and calculate button
// states that follow.
class MainWindowLoadTest : public QObject {
  Q_OBJECT
 private slots:
  void typingANameLoadsEveryIntermediateNameThatExists() {
    MainWindowFixture f;
    f.WriteFile("a", Nodes(2));
    f.WriteFile("ab.txt", Lines({"7 107", "8 108", "9 109"}));
    const QString folder = f.folder.path() + "/";
    // Set in one step and before the connection below, so the folder's own characters add no
    // entries to states.
    f.form->Edit1->setText(folder);  // as if pasted
    QStringList states;
    // Qt calls slots in the order they were connected. This one is added after the form is built,
    // so the expected states already show the load for the text just typed.
    connect(f.form->Edit1, &QLineEdit::textChanged, [&](const QString& text) {
      states << text.mid(folder.size()) + ": " + State(f) + QStringLiteral(", %1 nodes").arg(NodeCount);
    });
    QTest::keyClicks(f.form->Edit1, "ab.txt");
    // "a" exists and loads 2 nodes. The four names from "ab" to "ab.tx" do not exist: they blank
    // the grid and turn the button off, while NodeCount keeps the 2 of the last load until
    // "ab.txt" brings 3.
    QCOMPARE(states, (QStringList{
                         R"(a: grid on, 3 rows, calculate on, row 1 "    0.00", 2 nodes)",
                         R"(ab: grid on, 1001 rows, calculate off, row 1 "", 2 nodes)",
                         R"(ab.: grid on, 1001 rows, calculate off, row 1 "", 2 nodes)",
                         R"(ab.t: grid on, 1001 rows, calculate off, row 1 "", 2 nodes)",
                         R"(ab.tx: grid on, 1001 rows, calculate off, row 1 "", 2 nodes)",
                         R"(ab.txt: grid on, 4 rows, calculate on, row 1 "    7.00", 3 nodes)",
                     }));
    // Three nodes fill rows 1 to 3; the fourth entry lies past the last row and reads as empty.
    QCOMPARE(f.Column(2, 1, 4), (QStringList{" 107.000", " 108.000", " 109.000", ""}));
  }

  void fileBoxDecidesTheGridAndTheCalculateButton_data() {
    QTest::addColumn<QByteArray>("content");  // of the file named, when there is one
    QTest::addColumn<QString>("typed");       // "start" types nothing; "" empties the box
    QTest::addColumn<QString>("state");
    // clang-format off
    QTest::newRow("start") << QByteArray() << "start" << R"(grid off, 201 rows, calculate off, row 1 "")";
    QTest::newRow("empty file: one empty data row")
        << QByteArray() << "p.txt" << R"(grid on, 2 rows, calculate off, row 1 "")";
    // One node makes no reach to calculate, so the button stays off; the next row shows two are
    // enough.
    QTest::newRow("1 node") << Nodes(1) << "p.txt" << R"(grid on, 2 rows, calculate off, row 1 "    0.00")";
    QTest::newRow("2 nodes") << Nodes(2) << "p.txt" << R"(grid on, 3 rows, calculate on, row 1 "    0.00")";
    QTest::newRow("5 nodes") << Nodes(5) << "p.txt" << R"(grid on, 6 rows, calculate on, row 1 "    0.00")";
    // The largest profile accepted; the failure test below uses 1002 to go one over.
    QTest::newRow("1001 nodes")
        << Nodes(1001) << "p.txt" << R"(grid on, 1002 rows, calculate on, row 1 "    0.00")";
    QTest::newRow("missing file: texts cleared")
        << QByteArray() << "missing.txt" << R"(grid on, 1001 rows, calculate off, row 1 "")";
    QTest::newRow("a folder is no file")
        << QByteArray() << "sub" << R"(grid on, 1001 rows, calculate off, row 1 "")";
    QTest::newRow("empty box") << QByteArray() << "" << R"(grid off, 1001 rows, calculate off, row 1 "")";
    QTest::newRow("box ending in /")
        << QByteArray() << "sub/" << R"(grid off, 1001 rows, calculate off, row 1 "")";
    // clang-format on
  }
  void fileBoxDecidesTheGridAndTheCalculateButton() {
    QFETCH(QByteArray, content);
    QFETCH(QString, typed);
    QFETCH(QString, state);
    MainWindowFixture f;
    QVERIFY(QDir(f.folder.path()).mkdir("sub"));
    if (typed != "start") {
      // Loading five nodes first gives every later case old texts in rows 1 to 5 that could
      // wrongly survive.
      f.Open("five.txt", Nodes(5));  // what the box named before: its texts must go
      if (typed == "p.txt") f.WriteFile("p.txt", content);
      if (typed.isEmpty()) {
        f.ClickFileBox();
        // Selecting all and pressing Backspace once empties the box in a single change, so no
        // shortened path is tried on the way.
        QTest::keyClick(f.form->Edit1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(f.form->Edit1, Qt::Key_Backspace);
      } else {
        f.TypeFileName(typed);
      }
    }
    QCOMPARE(State(f), state);
    // Five rows are read because five.txt filled five. "start" is left out since nothing was
    // loaded before it.
    if (typed != "start" && content.isEmpty()) QCOMPARE(f.Column(1, 1, 5), QStringList(5, ""));
  }

  void loadFailureIsReportedAndKeepsTheRowsReadSoFar_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("distances");  // rows 1 to 3
    QTest::newRow("malformed number") << Lines({"0 100", "1 101", "x 102"}) << "Invalid numeric input."
                                      << QStringList{"    0.00", "    1.00", ""};
    QTest::newRow("comma for a point")
        << Lines({"0 100", "12,5 101"}) << "Invalid numeric input." << QStringList{"    0.00", "", ""};
    // 1e39 is well formed but above the largest single-precision value, about 3.4e38, so it gets a
    // different error from a malformed number.
    QTest::newRow("number too large")
        << Lines({"0 100", "1e39 101"}) << "Floating point overflow." << QStringList{"    0.00", "", ""};
    QTest::newRow("more nodes than the profile holds")
        << Nodes(1002) << "节点太多：一个纵断面最多有 1001 个节点."
        << QStringList{"    0.00", "    1.00", "    2.00"};
  }
  void loadFailureIsReportedAndKeepsTheRowsReadSoFar() {
    QFETCH(QByteArray, content);
    QFETCH(QString, error);
    QFETCH(QStringList, distances);
    MainWindowFixture f;
    // Distances 10 to 14 differ from those in the bad files, so a leftover text cannot pass for a
    // newly read one. With "x 102" on the third line, row 3 must be empty, not "   12.00".
    f.WriteFile("five.txt", Lines({"10 100", "11 101", "12 102", "13 103", "14 104"}));
    f.WriteFile("bad.txt", content);
    f.form->OpenDialog1 = [&](QWidget*, const QString&) { return f.Path("five.txt"); };
    QTest::mouseClick(f.form->Button3, Qt::LeftButton);
    // The second pick must have another name: choosing the name already in the box loads nothing.
    f.form->OpenDialog1 = [&](QWidget*, const QString&) { return f.Path("bad.txt"); };
    QTest::mouseClick(f.form->Button3, Qt::LeftButton);
    QCOMPARE(f.TakeErrors(), QStringList{error});
    QCOMPARE(f.Column(1, 1, 3), distances);
    // The row count and the calculate button stay as the five-node file left them.
    QCOMPARE(State(f), QStringLiteral(R"(grid on, 6 rows, calculate on, row 1 "%1")").arg(distances.front()));
    // A failed load leaves the count at the 5 of five.txt, even where 1002 nodes were offered.
    QCOMPARE(NodeCount, 5);
    QVERIFY(f.form->LoadFailed());
  }

  void browsingToAFileLoadsIt() {
    MainWindowFixture f;
    f.WriteFile("p.txt", Nodes(3));
    QWidget* parent = nullptr;
    f.form->OpenDialog1 = [&](QWidget* p, const QString&) {
      parent = p;
      return f.Path("p.txt");
    };
    QTest::mouseClick(f.form->Button3, Qt::LeftButton);
    QCOMPARE(parent, f.form.get());
    QCOMPARE(f.form->Edit1->text(), f.Path("p.txt"));
    QCOMPARE(State(f), R"(grid on, 4 rows, calculate on, row 1 "    0.00")");
  }

  void browsingToTheNamedFileAgainDoesNotReloadIt() {
    MainWindowFixture f;
    f.WriteFile("p.txt", Nodes(3));
    f.form->OpenDialog1 = [&](QWidget*, const QString&) { return f.Path("p.txt"); };
    QTest::mouseClick(f.form->Button3, Qt::LeftButton);
    // The file now holds two nodes from 5.00, so a reload would show in both the column and
    // NodeCount.
    f.WriteFile("p.txt", Lines({"5 50", "6 60"}));
    QSignalSpy changes(f.form->Edit1, &QLineEdit::textChanged);
    QTest::mouseClick(f.form->Button3, Qt::LeftButton);
    // QLineEdit emits textChanged only when the text differs, so naming the same path again
    // triggers no load.
    QCOMPARE(changes.count(), 0);
    QCOMPARE(f.Column(1, 1, 3), (QStringList{"    0.00", "    1.00", "    2.00"}));
    QCOMPARE(NodeCount, 3);
  }

  void cancellingTheFileDialogChangesNothing() {
    MainWindowFixture f;
    f.Open("p.txt", Nodes(3));
    int asked = 0;
    f.form->OpenDialog1 = [&](QWidget*, const QString&) {
      ++asked;
      // An empty string stands for a cancelled dialog. It must not reach the box, where empty text
      // would turn the grid off.
      return QString();
    };
    QSignalSpy changes(f.form->Edit1, &QLineEdit::textChanged);
    QTest::mouseClick(f.form->Button3, Qt::LeftButton);
    QCOMPARE(asked, 1);
    // The count of asked shows the dialog was really reached, so no change here means the cancel
    // was honoured, not that the click was lost.
    QCOMPARE(changes.count(), 0);
    QCOMPARE(f.form->Edit1->text(), f.Path("p.txt"));
    QCOMPARE(State(f), R"(grid on, 4 rows, calculate on, row 1 "    0.00")");
  }

  void nodeFilesFilterListsTxtDatAndNamesWithoutExtension_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("listed");
    QTest::newRow(".txt") << "river.txt" << true;
    QTest::newRow(".TXT") << "RIVER.TXT" << true;
    QTest::newRow(".dat") << "river.dat" << true;
    QTest::newRow(".Dat") << "river.Dat" << true;
    QTest::newRow("no extension") << "river" << true;
    QTest::newRow("Chinese name") << "河槽.txt" << true;
    // Only what follows the last dot decides: "bak" here, "dat" in the next row.
    QTest::newRow("last extension counts") << "river.txt.bak" << false;
    QTest::newRow("two extensions ending in .dat") << "river.old.dat" << true;
    QTest::newRow(".text") << "river.text" << false;
    QTest::newRow(".tx") << "river.tx" << false;
    QTest::newRow(".csv") << "river.csv" << false;
    // The dot at the start counts like any other, so the extension is "profile" and the name is
    // not taken as one without extension.
    QTest::newRow("hidden name is an extension") << ".profile" << false;
  }
  void nodeFilesFilterListsTxtDatAndNamesWithoutExtension() {
    QFETCH(QString, name);
    QFETCH(bool, listed);
    QCOMPARE(IsNodeDataFileName(name), listed);
  }
};

QUELVAR_UI_TEST(MainWindowLoadTest)

}  // namespace quelvar

#include "main_window_load_test.moc"
