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
    w.Enter(1, 1, "12.5", 0, 4);
    const auto selectionVisible = [&] {
      const QPalette& p = w.Editor()->palette();
      return p.color(QPalette::Active, QPalette::Highlight) != p.color(QPalette::Active, QPalette::Base);
    };
    QVERIFY(w.Editor()->hasFocus());
    QVERIFY(selectionVisible());
    w.sibling->setFocus(Qt::TabFocusReason);
    w.grid->SetCell(1, 1, "7.25");  // a load writes the current cell, selecting all of it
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
    w.button->setFocusPolicy(Qt::StrongFocus);
    connect(w.button, &QPushButton::clicked, [&] { events << "click"; });
    QTest::mouseClick(w.button, Qt::LeftButton);
    QCOMPARE(events, QStringList({"exit", "click"}));
  }

  void doesNotRunForFocusMovesInsideTheGrid() {
    GridTestWindow w;
    int exits = 0;
    w.grid->SetExitHandler([&] { ++exits; });
    QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, w.grid->CellRect(2, 3).center());
    QTest::keyClick(w.Editor(), Qt::Key_Tab);
    QTest::keyClick(w.Editor(), Qt::Key_Tab, Qt::ShiftModifier);
    QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, w.grid->CellRect(0, 0).center());
    w.grid->setFocus(Qt::OtherFocusReason);
    QVERIFY(w.Editor()->hasFocus());
    QCOMPARE(exits, 0);
  }

  void doesNotRunWhenTheFocusComesIn() {
    GridTestWindow w;
    w.sibling->setFocus(Qt::MouseFocusReason);
    int exits = 0;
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
    QTimer::singleShot(0, w.window.get(), [&] {
      QDialog dialog(w.window.get());
      auto* edit = new QLineEdit(&dialog);
      edit->setFocus();
      QTimer::singleShot(0, &dialog, [&] {
        dialog.activateWindow();  // the window manager's part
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
