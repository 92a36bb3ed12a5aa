/*
 * Sends keys to the grid's editor and checks the chain they pass through: the key down handler
 * gets a Windows key code it may change, the grid or editor acts on that code, and then the key
 * press handler gets the character, which it may replace or drop before it is inserted. Cells hold
 * bytes and the editor holds Unicode text, and typing updates both. In the navigation tests points
 * are column and row, and data cells start at (1, 1).
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QShortcut>
#include <QTest>

#include "tests/ui/grid_test_window.h"
#include "tests/ui/ui_test_registry.h"

namespace quelvar {

using test::GridTestWindow;

namespace {

// 16, 17 and 18 are the Windows codes of Shift, Ctrl and Alt. Handlers skip them so that a
// modifier's own key down is neither logged nor changed.
bool IsModifierCode(std::uint16_t code) { return code >= 16 && code <= 18; }

}  // namespace

// The Windows key events of the grid, and what the grid and its editor make of them.
class StringGridKeysTest : public QObject {
  Q_OBJECT
 private slots:
  void keyDownComesBeforeKeyPressWhichSeesTheCellTheKeyMovedTo() {
    GridTestWindow w;
    QStringList events;
    w.grid->SetKeyDownHandler([&](std::uint16_t& key, Qt::KeyboardModifiers) {
      // The column is read inside the handler, so the log shows where the grid stood at that
      // moment and not after the key.
      if (!IsModifierCode(key)) events << QString("down %1 at %2").arg(key).arg(w.grid->Col());
    });
    w.grid->SetKeyPressHandler(
        [&](char& key) { events << QString("press %1 at %2").arg(int{key}).arg(w.grid->Col()); });
    QTest::keyClick(w.Editor(), Qt::Key_Tab);
    QTest::keyClick(w.Editor(), Qt::Key_5);
    QTest::keyClick(w.Editor(), Qt::Key_Left);
    // Tab is logged in column 1 on key down and in column 2 on key press, so the move happens
    // between the two. Left has a key down but no key press, because it produces no character.
    QCOMPARE(events,
             QStringList({"down 9 at 1", "press 9 at 2", "down 53 at 2", "press 53 at 2", "down 37 at 2"}));
  }

  void characterComesFromTheKeyWhateverKeyDownMadeOfTheCode_data() {
    QTest::addColumn<int>("newCode");
    QTest::newRow("zeroed") << 0;
    QTest::newRow("changed to a letter") << 65;
  }
  void characterComesFromTheKeyWhateverKeyDownMadeOfTheCode() {
    QFETCH(int, newCode);
    GridTestWindow w;
    QByteArray pressed;
    w.grid->SetKeyDownHandler([&](std::uint16_t& key, Qt::KeyboardModifiers) {
      // The code decides what navigation does, but the character is taken from the key itself.
      // Even a code of 0 leaves "5." typed as it is.
      if (!IsModifierCode(key)) key = static_cast<std::uint16_t>(newCode);
    });
    w.grid->SetKeyPressHandler([&](char& key) { pressed += key; });
    QTest::keyClicks(w.Editor(), "5.");
    QCOMPARE(pressed, QByteArray("5."));
    QCOMPARE(w.Editor()->text(), QString("5."));
  }

  void keyPressHandlerDecidesWhatTheEditorInserts() {
    GridTestWindow w;
    w.grid->SetKeyPressHandler([](char& key) {
      if (key == '1') key = '7';
      // Setting the character to 0 drops it, so "1x2" becomes "72": 1 is replaced, x vanishes and
      // 2 passes unchanged.
      if (key == 'x') key = 0;
    });
    QTest::keyClicks(w.Editor(), "1x2");
    QCOMPARE(w.grid->Cell(1, 1), std::string("72"));
    QTest::keyClick(w.Editor(), Qt::Key_Backspace);
    QCOMPARE(w.grid->Cell(1, 1), std::string("7"));
  }

  void doubleByteCharacterArrivesAsTwoKeyPresses() {
    GridTestWindow w;
    QByteArray pressed;
    w.grid->SetKeyPressHandler([&](char& key) { pressed += key; });
    // One Qt event carries the whole character. The handler takes a single char, so it is called
    // twice, once for each byte in order, and the editor must still end up with one character.
    QTest::sendKeyEvent(QTest::Press, w.Editor(), Qt::Key_unknown, QString::fromUtf8("高"), {});
    QCOMPARE(pressed, QByteArray("\xB8\xDF"));
    QCOMPARE(w.Editor()->text(), QString::fromUtf8("高"));
    QCOMPARE(w.grid->Cell(1, 1), std::string("\xB8\xDF"));
  }

  void deleteCodeDeletesSoTheTypedDigitOverwrites() {
    GridTestWindow w;
    w.Enter(1, 1, "123", 0, 0);
    w.grid->SetKeyDownHandler([](std::uint16_t& key, Qt::KeyboardModifiers) {
      // 46 is the Windows code of Delete. The caret starts before "123": 9 deletes the 1 and is
      // inserted, giving "923", then 8 deletes the 2, giving "983".
      if (key >= '0' && key <= '9') key = 46;
    });
    QTest::keyClicks(w.Editor(), "98");
    QCOMPARE(w.grid->Cell(1, 1), std::string("983"));
    w.Editor()->selectAll();
    // With a selection, Delete removes all of it and leaves the cell empty. Its code lies below
    // the digits, so the handler does not touch it.
    QTest::keyClick(w.Editor(), Qt::Key_Delete);
    QCOMPARE(w.grid->Cell(1, 1), std::string());
  }

  void insertDoesNotSwitchTheEditorToOverwrite() {
    GridTestWindow w;
    w.Enter(1, 1, "23", 0, 0);
    QTest::keyClick(w.Editor(), Qt::Key_Insert);
    QTest::keyClick(w.Editor(), Qt::Key_1);
    // Overwriting would have given "13", so "123" shows that the digit was inserted.
    QCOMPARE(w.grid->Cell(1, 1), std::string("123"));
  }

  void qtShortcutsNeverActInTheEditor_data() {
    QTest::addColumn<int>("letter");
    QTest::newRow("ctrl+v") << int{Qt::Key_V};
    QTest::newRow("ctrl+x") << int{Qt::Key_X};
    QTest::newRow("ctrl+z") << int{Qt::Key_Z};
    QTest::newRow("ctrl+a") << int{Qt::Key_A};
    QTest::newRow("ctrl+c") << int{Qt::Key_C};
    QTest::newRow("ctrl+n") << int{Qt::Key_N};
    QTest::newRow("ctrl+y") << int{Qt::Key_Y};
  }
  void qtShortcutsNeverActInTheEditor() {
    QFETCH(int, letter);
    GridTestWindow w;
    QGuiApplication::clipboard()->setText("clip");
    int windowShortcuts = 0;
    // The window has a shortcut on the same keys, which would fire if the editor let the
    // combination through to Qt's shortcut handling.
    QShortcut shortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(letter)), w.window.get());
    connect(&shortcut, &QShortcut::activated, [&] { ++windowShortcuts; });
    QByteArray pressed;
    w.grid->SetKeyPressHandler([&](char& key) { pressed += key; });
    w.Enter(1, 1, "12", 1, 0);
    QTest::keyClick(w.Editor(), Qt::Key_3);  // "132", with something to undo
    // A one-character selection makes each unwanted action visible: cut or paste would change the
    // text, copy the clipboard, and select all the selection.
    w.Editor()->setSelection(0, 1);
    QTest::keyClick(w.Editor(), static_cast<Qt::Key>(letter), Qt::ControlModifier);
    // Ctrl with a letter yields the control character made of the letter's low five bits: V is
    // 0x56, so it arrives as 0x16. It reaches the handler but inserts nothing.
    QCOMPARE(pressed, QByteArray("3") + char(letter & 0x1F));
    QCOMPARE(w.Editor()->text(), QString("132"));
    QCOMPARE(w.Editor()->selectedText(), QString("1"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("clip"));
    QCOMPARE(windowShortcuts, 0);
  }

  void shiftInsertPastesTheFirstLineCtrlInsertCopiesShiftDeleteCuts() {
    GridTestWindow w;
    QGuiApplication::clipboard()->setText("4.5\r\n6");
    // The x is selected, so pasting replaces it: "1", then "4.5", then "2" gives "14.52". The
    // second clipboard line is left out.
    w.Enter(1, 1, "1x2", 1, 1);
    QTest::keyClick(w.Editor(), Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(w.grid->Cell(1, 1), std::string("14.52"));
    w.Editor()->setSelection(0, 2);
    QTest::keyClick(w.Editor(), Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("14"));
    // Characters 3 and 4 of "14.52" are "52", so cutting them leaves "14." in the cell.
    w.Editor()->setSelection(3, 2);
    QTest::keyClick(w.Editor(), Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("52"));
    QCOMPARE(w.grid->Cell(1, 1), std::string("14."));
  }

  void navigationKeysMoveTheCurrentCell_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QPoint>("to");
    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    // The cell holds "123"; a selection length of 0 is a bare caret.
    const auto row = [](const char* name, int key, Qt::KeyboardModifiers modifiers, QPoint from, int selStart,
                        int selLength, QPoint to) {
      QTest::newRow(name) << key << modifiers << from << selStart << selLength << to;
    };
    // Left leaves the cell only with everything selected or with a bare caret at the start. A
    // partial selection keeps the key in the text, as the fourth row shows, and Right follows the
    // same rule at the end.
    row("left with all selected", Qt::Key_Left, none, {2, 3}, 0, 3, {1, 3});
    row("left with the caret at the start", Qt::Key_Left, none, {2, 3}, 0, 0, {1, 3});
    row("left with the caret inside", Qt::Key_Left, none, {2, 3}, 1, 0, {2, 3});
    row("left with the start selected", Qt::Key_Left, none, {2, 3}, 0, 1, {2, 3});
    row("shift+left at the start", Qt::Key_Left, shift, {2, 3}, 0, 0, {1, 3});
    row("left at the first data column", Qt::Key_Left, none, {1, 3}, 0, 3, {1, 3});
    // Ctrl with an arrow moves by cell wherever the caret is.
    row("ctrl+left inside the text", Qt::Key_Left, ctrl, {2, 3}, 1, 0, {1, 3});
    row("home with the caret at the start", Qt::Key_Home, none, {2, 3}, 0, 0, {1, 3});
    row("home with the caret inside", Qt::Key_Home, none, {2, 3}, 2, 0, {2, 3});
    row("ctrl+home", Qt::Key_Home, ctrl, {2, 7}, 2, 0, {1, 1});
    row("right with all selected", Qt::Key_Right, none, {1, 3}, 0, 3, {2, 3});
    row("right with the caret at the end", Qt::Key_Right, none, {1, 3}, 3, 0, {2, 3});
    row("right with the caret inside", Qt::Key_Right, none, {1, 3}, 2, 0, {1, 3});
    row("right with the end selected", Qt::Key_Right, none, {1, 3}, 1, 2, {1, 3});
    row("right at the last column", Qt::Key_Right, none, {2, 3}, 3, 0, {2, 3});
    row("ctrl+right inside the text", Qt::Key_Right, ctrl, {1, 3}, 1, 0, {2, 3});
    row("end with the caret at the end", Qt::Key_End, none, {1, 3}, 3, 0, {2, 3});
    row("end with the caret inside", Qt::Key_End, none, {1, 3}, 1, 0, {1, 3});
    // The grid has 31 rows including the heading, so the last data cell is column 2, row 30.
    row("ctrl+end", Qt::Key_End, ctrl, {1, 3}, 1, 0, {2, 30});
    row("up with the caret inside", Qt::Key_Up, none, {1, 3}, 1, 0, {1, 2});
    row("up at the first data row", Qt::Key_Up, none, {1, 1}, 1, 0, {1, 1});
    row("down with the caret inside", Qt::Key_Down, none, {2, 3}, 1, 0, {2, 4});
    row("down at the last row", Qt::Key_Down, none, {2, 30}, 1, 0, {2, 30});
    row("tab", Qt::Key_Tab, none, {1, 3}, 1, 0, {2, 3});
    // Tab runs through the data cells in reading order and wraps from the last to the first; with
    // Shift it goes the other way round. Arrow keys stop at the edges instead.
    row("tab at the row's end", Qt::Key_Tab, none, {2, 3}, 1, 0, {1, 4});
    row("tab at the last cell", Qt::Key_Tab, none, {2, 30}, 1, 0, {1, 1});
    row("shift+tab", Qt::Key_Tab, shift, {2, 3}, 1, 0, {1, 3});
    row("shift+tab at the row's start", Qt::Key_Tab, shift, {1, 3}, 1, 0, {2, 2});
    row("shift+tab at the first cell", Qt::Key_Tab, shift, {1, 1}, 1, 0, {2, 30});
    row("backtab", Qt::Key_Backtab, shift, {2, 3}, 1, 0, {1, 3});
    // A page is four rows in this window: 1 goes to 5 and 10 to 6. Near the ends the move is cut
    // short, so 28 goes to 30 and 2 to 1.
    row("page down by the rows shown", Qt::Key_PageDown, none, {1, 1}, 1, 0, {1, 5});
    row("page down at the end", Qt::Key_PageDown, none, {1, 28}, 1, 0, {1, 30});
    row("page up by the rows shown", Qt::Key_PageUp, none, {1, 10}, 1, 0, {1, 6});
    row("page up at the top", Qt::Key_PageUp, none, {1, 2}, 1, 0, {1, 1});
  }
  void navigationKeysMoveTheCurrentCell() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QPoint, from);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QPoint, to);
    GridTestWindow w(31);
    // The target is filled before Enter writes "123". In the rows where the cell must not change,
    // both are the same cell and "123" has to win.
    w.grid->SetCell(to.x(), to.y(), "456");
    w.Enter(from.x(), from.y(), "123", selStart, selLength);
    QTest::keyClick(w.Editor(), static_cast<Qt::Key>(key), modifiers);
    QCOMPARE(QPoint(w.grid->Col(), w.grid->Row()), to);
    if (to != from) {
      // Arriving in a cell selects its whole text, so the next arrow key can leave it again at
      // once.
      QCOMPARE(w.Editor()->selectedText(), QString("456"));
      QCOMPARE(w.Editor()->geometry(), w.grid->CellRect(to.x(), to.y()));
      // The target may start out of view, such as row 30, so the grid must have scrolled before
      // the editor was placed.
      QVERIFY(w.grid->viewport()->rect().contains(w.Editor()->geometry()));
    }
    QVERIFY(w.Editor()->hasFocus());
  }

  void keysThatStayInTheCellMoveTheCaret_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("selected");
    QTest::newRow("left") << int{Qt::Key_Left} << Qt::KeyboardModifiers() << 1 << QString();
    QTest::newRow("shift+left") << int{Qt::Key_Left} << Qt::KeyboardModifiers(Qt::ShiftModifier) << 1
                                << QString("2");
    QTest::newRow("right") << int{Qt::Key_Right} << Qt::KeyboardModifiers() << 3 << QString();
    QTest::newRow("home") << int{Qt::Key_Home} << Qt::KeyboardModifiers() << 0 << QString();
    QTest::newRow("shift+end") << int{Qt::Key_End} << Qt::KeyboardModifiers(Qt::ShiftModifier) << 3
                               << QString("3");
  }
  void keysThatStayInTheCellMoveTheCaret() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, caret);
    QFETCH(QString, selected);
    GridTestWindow w;
    // The caret stands between 2 and 3, so each key has text on the side it moves towards and no
    // reason to leave the cell.
    w.Enter(1, 2, "123", 2, 0);
    QTest::keyClick(w.Editor(), static_cast<Qt::Key>(key), modifiers);
    QCOMPARE(w.Editor()->cursorPosition(), caret);
    QCOMPARE(w.Editor()->selectedText(), selected);
    QCOMPARE(w.grid->Cell(1, 2), std::string("123"));
  }

  void edgeOfTheTextIsTakenBeforeKeyDownReloadsTheCell() {
    // The cell rules clean the cell on every arrow key, which selects all of it: an arrow pressed
    // inside the text still moves the caret, not the cell.
    GridTestWindow w;
    w.Enter(2, 2, "123", 1, 0);
    w.grid->SetKeyDownHandler([&](std::uint16_t& key, Qt::KeyboardModifiers) {
      // 37 and 39 are the codes of Left and Right. Writing the cell selects all its text, which
      // would count as a reason to leave, so the caret's place has to be noted before this handler
      // runs.
      if (key == 37 || key == 39) w.grid->SetCell(w.grid->Col(), w.grid->Row(), w.grid->Cell(2, 2));
    });
    QTest::keyClick(w.Editor(), Qt::Key_Left);
    QCOMPARE(w.grid->Col(), 2);
    QTest::keyClick(w.Editor(), Qt::Key_Home);
    QTest::keyClick(w.Editor(), Qt::Key_Left);
    QCOMPARE(w.grid->Col(), 1);
  }

  void navigationActsOnTheCodeKeyDownLeft() {
    GridTestWindow w;
    w.grid->SetKeyDownHandler([](std::uint16_t& key, Qt::KeyboardModifiers) {
      // The order of the two tests matters: the other way round, J would become 40 and then be set
      // to 0, and nothing would move.
      if (key == 40) key = 0;    // Down suppressed
      if (key == 'J') key = 40;  // J made into Down
    });
    QTest::keyClick(w.Editor(), Qt::Key_Down);
    QCOMPARE(w.grid->Row(), 1);
    QTest::keyClick(w.Editor(), Qt::Key_J);
    QCOMPARE(w.grid->Row(), 2);
  }

  void editHandlersMayMoveTheCellDuringAKey() {
    // The cell rules commit on Enter: clean the text, then move on; the editor follows at once.
    GridTestWindow w;
    w.grid->SetKeyPressHandler([&](char& key) {
      if (key != '\r') return;
      // The character is dropped so that Enter itself puts nothing into the text.
      key = 0;
      w.grid->SetCell(1, 1, "0.5");
      w.grid->SetCol(2);
    });
    QTest::keyClicks(w.Editor(), ".5");
    QTest::keyClick(w.Editor(), Qt::Key_Return);
    QCOMPARE(w.grid->Cell(1, 1), std::string("0.5"));
    QCOMPARE(w.grid->Col(), 2);
    QCOMPARE(w.Editor()->geometry(), w.grid->CellRect(2, 1));
    // Typing straight after the move shows that the editor now writes to the new cell, (2, 1), and
    // no longer to the one committed.
    QTest::keyClick(w.Editor(), Qt::Key_7);
    QCOMPARE(w.grid->Cell(2, 1), std::string("7"));
  }
};

QUELVAR_UI_TEST(StringGridKeysTest)

}  // namespace quelvar

#include "string_grid_keys_test.moc"
