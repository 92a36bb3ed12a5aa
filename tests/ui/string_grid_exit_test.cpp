/*
 * Checks when the grid calls its exit handler: a move to a sibling control, by mouse or by
 * Ctrl+Tab, runs it once, while moves inside the grid, focus coming in, another window or a modal
 * dialog do not. The grid hands its focus to an inner editor, so the tests look at the editor to
 * learn whether the grid has the focus. Handlers count calls or log them in order.
 */
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPalette>
#include <QTest>
#include <QTimer>

#include "tests/ui/grid_test_window.h"
#include "tests/ui/ui_test_registry.h"

namespace quelvar {

using test::GridTestWindow;

// The exit event: the focus leaving the grid for another control of its window, and only that.
class StringGridExitTest : public QObject {
  Q_OBJECT
 private slots:
  // A grid the user has left must not look as if it still had the focus.
  void showsTheEditorsSelectionOnlyWhileTheGridHasTheFocus() {
    GridTestWindow w;
    // The arguments are column, row, text, selection start and selection length; 0 and 4 select
    // the whole of "12.5".
    w.Enter(1, 1, "12.5", 0, 4);
    // Visibility is judged by the palette: a selection painted in the background colour is there
    // but cannot be seen. The palette is read again on each call, since focus changes replace its
    // colours.
    const auto selectionVisible = [&] {
      const QPalette& p = w.Editor()->palette();
      return p.color(QPalette::Active, QPalette::Highlight) != p.color(QPalette::Active, QPalette::Base);
    };
    QVERIFY(w.Editor()->hasFocus());
    QVERIFY(selectionVisible());
    w.sibling->setFocus(Qt::TabFocusReason);
    w.grid->SetCell(1, 1, "7.25");  // a load writes the current cell, selecting all of it
    // The text is still selected at this point, so the next check can only pass through the
    // changed colour.
    QVERIFY(w.Editor()->hasSelectedText());
    QVERIFY(!selectionVisible());
    w.grid->setFocus(Qt::TabFocusReason);
    QVERIFY(selectionVisible());
  }

  void runsWhenTheFocusPassesToASiblingControl() {
    GridTestWindow w;
    int exits = 0;
    w.grid->SetExitHandler([&] { ++exits; });
    QVERIFY(w.Editor()->hasFocus());
    QTest::mouseClick(w.sibling, Qt::LeftButton);
    QVERIFY(w.sibling->hasFocus());
    QCOMPARE(exits, 1);
  }

  void runsBeforeTheClickedButtonActs() {
    GridTestWindow w;
    QStringList events;
    w.grid->SetExitHandler([&] { events << "exit"; });
    // With this policy the button takes the focus from a click. That happens on the press, while
    // clicked is emitted on the release, so the exit comes first.
    w.button->setFocusPolicy(Qt::StrongFocus);
    connect(w.button, &QPushButton::clicked, [&] { events << "click"; });
    QTest::mouseClick(w.button, Qt::LeftButton);
    QCOMPARE(events, QStringList({"exit", "click"}));
  }

  // Ctrl+Tab and Ctrl+Shift+Tab pass the focus to the next and previous control, passing over what is
  // disabled, and the exit runs as for a click; the current cell stays and no character is typed.
  void ctrlTabPassesTheFocusToTheNextOrPreviousControl_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("siblingEnabled");
    QTest::addColumn<QString>("reached");
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::newRow("Ctrl+Tab") << Qt::Key_Tab << ctrl << true << "sibling";
    // With the sibling disabled the next control in the tab order is the button.
    QTest::newRow("Ctrl+Tab past a disabled control") << Qt::Key_Tab << ctrl << false << "button";
    // Going backwards from the grid wraps round to the last control, the button. Shift+Tab can
    // arrive as Key_Backtab or as Key_Tab with Shift, so both forms have a row.
    QTest::newRow("Ctrl+Shift+Tab") << Qt::Key_Backtab << ctrlShift << true << "button";
    QTest::newRow("Ctrl+Shift+Tab as Tab with Shift") << Qt::Key_Tab << ctrlShift << true << "button";
  }
  void ctrlTabPassesTheFocusToTheNextOrPreviousControl() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, siblingEnabled);
    QFETCH(QString, reached);
    GridTestWindow w;
    // The button must accept the focus from the keyboard, or there would be nothing to reach
    // beyond the sibling.
    w.button->setFocusPolicy(Qt::StrongFocus);
    w.sibling->setEnabled(siblingEnabled);
    w.Enter(2, 3, "12.5", 0, 4);
    int exits = 0;
    int typed = 0;
    w.grid->SetExitHandler([&] { ++exits; });
    w.grid->SetKeyPressHandler([&](char&) { ++typed; });
    QTest::keyClick(w.Editor(), key, modifiers);
    const QWidget* focused = QApplication::focusWidget();
    QCOMPARE(focused == w.sibling ? "sibling" : focused == w.button ? "button" : "elsewhere", reached);
    QCOMPARE(exits, 1);
    // A plain Tab reaches the key press handler as character 9; with Ctrl it must not.
    QCOMPARE(typed, 0);
    QCOMPARE(QPoint(w.grid->Col(), w.grid->Row()), QPoint(2, 3));
    QCOMPARE(w.grid->Cell(2, 3), std::string("12.5"));
  }

  void doesNotRunForFocusMovesInsideTheGrid() {
    GridTestWindow w;
    int exits = 0;
    w.grid->SetExitHandler([&] { ++exits; });
    QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, w.grid->CellRect(2, 3).center());
    QTest::keyClick(w.Editor(), Qt::Key_Tab);
    QTest::keyClick(w.Editor(), Qt::Key_Tab, Qt::ShiftModifier);
    // Cell (0, 0) is in the fixed heading area, outside the data cells; clicking it must not take
    // the focus from the editor either.
    QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, w.grid->CellRect(0, 0).center());
    w.grid->setFocus(Qt::OtherFocusReason);
    QVERIFY(w.Editor()->hasFocus());
    QCOMPARE(exits, 0);
  }

  void doesNotRunWhenTheFocusComesIn() {
    GridTestWindow w;
    w.sibling->setFocus(Qt::MouseFocusReason);
    int exits = 0;
    // The handler is installed after the focus has already left, so that first departure is not
    // counted.
    w.grid->SetExitHandler([&] { ++exits; });
    w.grid->setFocus(Qt::TabFocusReason);
    QVERIFY(w.Editor()->hasFocus());
    QCOMPARE(exits, 0);
  }

  void doesNotRunWhenAnotherWindowBecomesActiveNorWhenItReturns() {
    GridTestWindow w;
    int exits = 0;
    w.grid->SetExitHandler([&] { ++exits; });
    QWidget other;
    auto* otherEdit = new QLineEdit(&other);
    other.setGeometry(600, 100, 200, 100);
    other.show();
    other.activateWindow();
    // Activation is carried out by the window system and arrives later, so the test waits for it
    // before moving the focus.
    QVERIFY(QTest::qWaitForWindowActive(&other));
    otherEdit->setFocus();
    QVERIFY(otherEdit->hasFocus());
    w.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    QTRY_VERIFY(w.Editor()->hasFocus());
    QCOMPARE(exits, 0);
  }

  void doesNotRunForAModalDialog() {
    GridTestWindow w;
    int exits = 0;
    w.grid->SetExitHandler([&] { ++exits; });
    bool dialogWasActive = false;
    // exec() blocks until the dialog closes, so it is started from a timer, which fires while the
    // wait below processes events.
    QTimer::singleShot(0, w.window.get(), [&] {
      QDialog dialog(w.window.get());
      auto* edit = new QLineEdit(&dialog);
      edit->setFocus();
      // This timer fires inside the dialog's own event loop, the only place from which the test
      // can still act and close it.
      QTimer::singleShot(0, &dialog, [&] {
        dialog.activateWindow();  // the window manager's part
        // Waiting for the dialog's edit box proves that the focus really left the grid; otherwise
        // a count of zero would mean nothing.
        dialogWasActive = QTest::qWaitFor([&] { return edit->hasFocus(); });
        dialog.accept();
      });
      dialog.exec();
    });
    QTRY_VERIFY(dialogWasActive);
    w.window->activateWindow();  // the window manager's part once the dialog is gone
    QTRY_VERIFY(w.Editor()->hasFocus());
    QCOMPARE(exits, 0);
  }
};

QUELVAR_UI_TEST(StringGridExitTest)

}  // namespace quelvar

#include "string_grid_exit_test.moc"
