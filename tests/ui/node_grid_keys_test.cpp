/*
 * Drives the node grid with simulated clicks and keys and checks what the user would see. Each
 * _data slot fills a table, and the slot of the same name runs once per table row with a fresh
 * MainWindowFixture: it opens p.txt, clicks a cell, sends keys to the cell editor, then reads the
 * grid back. The column names and types in addColumn must match those in QFETCH. Overwrite and
 * Modified live outside the fixture, so the tests check them directly.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "tests/ui/main_window_fixture.h"
#include "tests/ui/ui_test_registry.h"
#include "ui/dlg.h"

namespace quelvar {

using test::FiveNodes;
using test::Lines;
using test::MainWindowFixture;

namespace {

// Column before row, the same order as the QPoint values in the tables below, so that start and
// reached compare directly.
QString Current(const StringGridWidget& grid) {
  return QStringLiteral("(%1, %2)").arg(grid.Col()).arg(grid.Row());
}

}  // namespace

// Keys in the node grid of the window: where the current cell travels, how a cell is cleaned on the
// way, overwrite mode and the length warning.
class NodeGridKeysTest : public QObject {
  Q_OBJECT
 private slots:
  // The file has five nodes, so data rows run from 1 to 5, with distances in column 1 and
  // elevations in column 2. Keys are separated by blanks and pressed in turn.
  void keysMoveTheCurrentCell_data() {
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("reached");
    // clang-format off
    QTest::newRow("Enter in a distance with text: its elevation") << QPoint(1, 2) << "Return" << "(2, 2)";
    QTest::newRow("the same on the last row") << QPoint(1, 5) << "Return" << "(2, 5)";
    // The click leaves the whole text selected, so one Delete empties the cell before Return
    // arrives; Return then skips the elevation of row 2.
    QTest::newRow("Enter in an empty distance: the next row") << QPoint(1, 2) << "Delete Return" << "(1, 3)";
    QTest::newRow("Enter in an elevation: the next row") << QPoint(2, 2) << "Return" << "(1, 3)";
    QTest::newRow("Enter in the last elevation wraps to row 1") << QPoint(2, 5) << "Return" << "(1, 1)";
    QTest::newRow("Enter in the last empty distance wraps") << QPoint(1, 5) << "Delete Return" << "(1, 1)";
    QTest::newRow("Enter twice: along the row, then down") << QPoint(1, 1) << "Return Return" << "(1, 2)";
    QTest::newRow("Tab along the row") << QPoint(1, 2) << "Tab" << "(2, 2)";
    QTest::newRow("Tab at the row's end: the next row") << QPoint(2, 2) << "Tab" << "(1, 3)";
    QTest::newRow("Shift+Tab back") << QPoint(1, 3) << "Shift+Tab" << "(2, 2)";
    QTest::newRow("Down") << QPoint(2, 2) << "Down Down" << "(2, 4)";
    QTest::newRow("Down stops at the last row") << QPoint(1, 4) << "Down Down Down" << "(1, 5)";
    QTest::newRow("Up stops at row 1") << QPoint(1, 2) << "Up Up" << "(1, 1)";
    QTest::newRow("Right with the text all selected") << QPoint(1, 2) << "Right" << "(2, 2)";
    QTest::newRow("Left with the text all selected") << QPoint(2, 2) << "Left" << "(1, 2)";
    // clang-format on
  }
  void keysMoveTheCurrentCell() {
    QFETCH(QPoint, start);
    QFETCH(QString, keys);
    QFETCH(QString, reached);
    MainWindowFixture f;
    f.Open("p.txt", FiveNodes());
    f.ClickCell(start.x(), start.y());
    // Checked before any key is pressed, so that a click landing on the wrong cell is not taken
    // for a wrong move.
    QCOMPARE(Current(*f.Grid()), QStringLiteral("(%1, %2)").arg(start.x()).arg(start.y()));
    f.PressInGrid(keys);
    QCOMPARE(Current(*f.Grid()), reached);
    QVERIFY(f.Editor()->hasFocus());
    // The editor has to follow the current cell: its rectangle must be that of the cell reached,
    // not of the one clicked.
    QCOMPARE(f.Editor()->geometry(), f.Grid()->CellRect(f.Grid()->Col(), f.Grid()->Row()));
  }

  // One cleaning puts a 0 before a leading point and drops a second point, but leaves the blank in
  // ". 5", giving "0. 5"; the second cleaning, done for arrows only, removes that blank and gives
  // "0.5". Tab and a click store the text as typed.
  void leavingACellCleansItByArrowAndEnterOnly_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("leave");  // keys, or "click" on another cell
    QTest::addColumn<QString>("left");   // the text the cell is left with
    // clang-format off
    QTest::newRow(". 5 by arrow: cleaned twice") << ". 5" << "Down" << "0.5";
    QTest::newRow(". 5 by Enter: cleaned once") << ". 5" << "Return" << "0. 5";
    QTest::newRow("-. 5 by arrow") << "-. 5" << "Up" << "-0.5";
    QTest::newRow("-.5 by Enter") << "-.5" << "Return" << "-0.5";
    QTest::newRow("1.2.3 by Enter") << "1.2.3" << "Return" << "1.23";
    QTest::newRow("1-2 by a click: as typed") << "1-2" << "click" << "1-2";
    QTest::newRow("1-2 by Tab: as typed") << "1-2" << "Tab" << "1-2";
    QTest::newRow("letters and commas are swallowed") << "1a,5" << "Tab" << "15";
    // No leaving key is given here: the twelfth digit itself moves the current cell on, and the
    // cell left keeps the first eleven.
    QTest::newRow("a twelfth character commits the eleven") << "123456789012" << "" << "12345678901";
    // clang-format on
  }
  void leavingACellCleansItByArrowAndEnterOnly() {
    QFETCH(QString, typed);
    QFETCH(QString, leave);
    QFETCH(QString, left);
    MainWindowFixture f;
    f.Open("p.txt", FiveNodes());
    f.ClickCell(1, 2);
    f.TypeInGrid(typed.toLatin1().constData());
    f.LeaveCellBy(leave);
    // Without this check, rows expecting the text as typed would pass even if the cell had never
    // been left.
    QVERIFY(Current(*f.Grid()) != "(1, 2)");
    QCOMPARE(f.Column(1, 2, 2), QStringList{left});
  }

  // With "152" in the cell and the caret after the 1, replacing the 5 gives "172", while inserting
  // before it gives "1752".
  void insertSwitchesOverwriteForMainKeyboardDigitsOnly_data() {
    QTest::addColumn<Qt::KeyboardModifiers>("pad");
    QTest::addColumn<QString>("result");
    QTest::newRow("main keyboard 7 replaces") << Qt::KeyboardModifiers() << "172";
    QTest::newRow("keypad 7 inserts") << Qt::KeyboardModifiers(Qt::KeypadModifier) << "1752";
  }
  void insertSwitchesOverwriteForMainKeyboardDigitsOnly() {
    QFETCH(Qt::KeyboardModifiers, pad);
    QFETCH(QString, result);
    MainWindowFixture f;
    f.Open("p.txt", FiveNodes());
    f.ClickCell(1, 2);
    f.TypeInGrid("152");
    f.Editor()->setCursorPosition(1);  // before the 5, as a click there would put it
    f.PressInGrid("Insert");
    QVERIFY(Overwrite);
    QTest::keyClick(f.Editor(), Qt::Key_7, pad);
    QCOMPARE(f.Column(1, 2, 2), QStringList{result});
    // The second Insert shows that the key toggles, and leaves the mode off again.
    f.PressInGrid("Insert");
    QVERIFY(!Overwrite);
  }

  // The warning is shown for each key typed into a cell of more than 12 characters; each key then
  // goes on as usual, and the dialog taking the focus is no exit from the grid.
  void overlongCellWarnsOnEveryKeyTyped_data() {
    QTest::addColumn<QString>("source");
    QTest::newRow("loaded from the file") << "file";
    QTest::newRow("pasted with Shift+Insert") << "paste";
  }
  void overlongCellWarnsOnEveryKeyTyped() {
    QFETCH(QString, source);
    MainWindowFixture f;
    f.Open("p.txt", Lines({"0 100", "123456789012.5 101"}));
    const QByteArray before = f.ReadFile("p.txt");
    f.ClickCell(1, 2);
    if (source == "paste") {
      QGuiApplication::clipboard()->setText("1234567890123\nsecond line");
      f.PressInGrid("Delete");
      QTest::keyClick(f.Editor(), Qt::Key_Insert, Qt::ShiftModifier);
      // Switched off again here, since otherwise the 7 typed below would replace the first digit
      // instead of going in front of it.
      f.PressInGrid("Insert");  // Shift+Insert switched overwrite mode on too
    }
    // Read from the grid and not taken from the literals above, because a loaded number is shown
    // in the display format. The size check then makes sure the cell really is over the limit.
    const QString overlong = f.Column(1, 2, 2).front();
    QVERIFY(overlong.size() > 12);
    // Drops any selection, so that the 7 goes in front of the text instead of replacing it.
    f.Editor()->setCursorPosition(0);
    QStringList shown;
    // QVERIFY returns from the enclosing function on failure, which here is the lambda alone, so
    // the lambda has to return void.
    const auto acknowledge = [&](QWidget* dialog) {
      auto* dlg = qobject_cast<TBtnBottomDlg*>(dialog);
      QVERIFY(dlg);
      shown << dlg->windowTitle() + " " + dlg->Label1->text();
      QTest::mouseClick(dlg->Button1, Qt::LeftButton);
    };
    // One answer for each of the three keys: 7, minus and Backspace. They are queued first because
    // the dialogs open while the keys are being handled.
    f.dialogs.Expect(acknowledge);
    f.dialogs.Expect(acknowledge);
    f.dialogs.Expect(acknowledge);
    f.TypeInGrid("7-");
    QTest::keyClick(f.Editor(), Qt::Key_Backspace);
    QCOMPARE(shown, QStringList(3, "注意 数据宽度不能超过12个字符."));
    // Backspace takes away the minus just typed and the 7 stays, which shows that all three keys
    // took effect despite the warning.
    QCOMPARE(f.Column(1, 2, 2), QStringList{"7" + overlong});
    f.form->activateWindow();  // the window manager's part once the dialog is gone
    // Polls, because window activation arrives through the event loop and not at once.
    QTRY_VERIFY(f.Editor()->hasFocus());
    QVERIFY(Modified);
    QCOMPARE(f.ReadFile("p.txt"), before);  // nothing saved while the dialog had the focus
  }
};

QUELVAR_UI_TEST(NodeGridKeysTest)

}  // namespace quelvar

#include "node_grid_keys_test.moc"
