/*
 * Drives a grid in a fresh GridTestWindow for each test, through its setters and through key,
 * mouse and wheel events. The checks compare views of one state that have to move together: the
 * bytes stored in the cells, the current column and row, and the editor's text, selection, place
 * and focus. Columns run from 0 to 2 and row 0 holds the captions, so the current cell starts at
 * (1, 1) and stays out of column 0 and row 0. Moving the current cell reloads the editor with all
 * text selected, while typing in the editor writes back into the cell.
 */
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <functional>

#include "core/failure.h"
#include "tests/ui/grid_test_window.h"
#include "tests/ui/ui_test_registry.h"
#include "ui/gb2312.h"

namespace quelvar {

using test::GridTestWindow;

// The cells, the current cell and its editor, seen from code and the mouse.
class StringGridWidgetTest : public QObject {
  Q_OBJECT
 private slots:
  void editorWritesEveryChangeThroughToTheCell() {
    GridTestWindow w;
    std::vector<std::string> seenByKeyPress;
    // The handler gets the character by reference and leaves it alone here, so each key still
    // reaches the editor.
    w.grid->SetKeyPressHandler([&](char&) { seenByKeyPress.push_back(w.grid->Cell(1, 1)); });
    QTest::keyClicks(w.Editor(), "1.5");
    QCOMPARE(w.grid->Cell(1, 1), std::string("1.5"));
    // While a key is handled the cell holds the text typed so far, without that key.
    QCOMPARE(seenByKeyPress, (std::vector<std::string>{"", "1", "1."}));
    // setText() emits textChanged but not textEdited, so the cell has to follow changes made from
    // code as well as typing.
    w.Editor()->setText("7");
    QCOMPARE(w.grid->Cell(1, 1), std::string("7"));
  }

  void settingTheCurrentCellReloadsTheEditorAllSelected() {
    GridTestWindow w;
    QTest::keyClicks(w.Editor(), "12");
    w.grid->SetCell(1, 1, "0.5");
    QCOMPARE(w.Editor()->text(), QString("0.5"));
    QCOMPARE(w.Editor()->selectedText(), QString("0.5"));
    w.grid->SetCell(2, 1, "99");  // another cell leaves the editor alone
    QCOMPARE(w.Editor()->text(), QString("0.5"));
  }

  void currentCellTextKeepsBytesTheEditorCannotShow() {
    GridTestWindow w;
    // The editor holds a QString, which cannot carry these bytes. If reloading the editor also
    // wrote its text back, the cell would lose them, so the cell has to come back byte for byte.
    const std::string invalidGb2312 = "1\xFF\xFF";
    w.grid->SetCell(1, 1, invalidGb2312);
    QCOMPARE(w.grid->Cell(1, 1), invalidGb2312);
  }

  void movingColOrRowMovesTheEditorShowingTheTextAllSelected() {
    GridTestWindow w;
    w.grid->SetCell(2, 3, "103.875");
    w.grid->SetCol(2);
    w.grid->SetRow(3);
    QCOMPARE(w.grid->Col(), 2);
    QCOMPARE(w.grid->Row(), 3);
    QCOMPARE(w.Editor()->geometry(), w.grid->CellRect(2, 3));
    QCOMPARE(w.Editor()->selectedText(), QString("103.875"));
  }

  void settingTheSameRowKeepsTheEditorAsItIs() {
    GridTestWindow w;
    QTest::keyClicks(w.Editor(), "12");
    // Row 1 is current already. A reload here would select the whole text, and the next key typed
    // would then replace the "12" instead of adding to it.
    w.grid->SetRow(1);
    QCOMPARE(w.Editor()->text(), QString("12"));
    QVERIFY(!w.Editor()->hasSelectedText());
  }

  void colAndRowOutsideTheDataAreaThrow_data() {
    QTest::addColumn<std::function<void(StringGridWidget&)>>("action");
    using Action = std::function<void(StringGridWidget&)>;
    QTest::newRow("fixed column") << Action([](StringGridWidget& g) { g.SetCol(0); });
    QTest::newRow("column past the grid") << Action([](StringGridWidget& g) { g.SetCol(3); });
    QTest::newRow("negative column") << Action([](StringGridWidget& g) { g.SetCol(-1); });
    QTest::newRow("caption row") << Action([](StringGridWidget& g) { g.SetRow(0); });
    // With 11 rows the last valid row is 10, so the count itself is the first value past the end.
    QTest::newRow("row count as row") << Action([](StringGridWidget& g) { g.SetRow(g.RowCount()); });
    QTest::newRow("cell past the columns") << Action([](StringGridWidget& g) { g.SetCell(3, 1, "1"); });
    QTest::newRow("negative cell row") << Action([](StringGridWidget& g) { (void)g.Cell(1, -1); });
    // A count of 0 is refused because the caption row has to stay; a count of 1 is accepted, as a
    // later test shows.
    QTest::newRow("no rows at all") << Action([](StringGridWidget& g) { g.SetRowCount(0); });
  }
  void colAndRowOutsideTheDataAreaThrow() {
    QFETCH(std::function<void(StringGridWidget&)>, action);
    GridTestWindow w;
    // The current cell is moved off its starting place first, so that an action which changed or
    // reset it before throwing shows up in the checks at the end.
    w.grid->SetCol(2);
    w.grid->SetRow(4);
    try {
      action(*w.grid);
      // QFAIL records the failure and returns from the slot; it throws nothing, so the handler
      // below does not see it.
      QFAIL("no failure");
    } catch (const Failure& failure) {
      QCOMPARE(std::string(failure.what()), std::string("Grid index out of range"));
    }
    // A refused call has to leave the column, the row and the row count as they were.
    QCOMPARE(w.grid->Col(), 2);
    QCOMPARE(w.grid->Row(), 4);
    QCOMPARE(w.grid->RowCount(), 11);
  }

  void loweringTheRowCountBelowTheCurrentRowMovesItToTheNewLastRow() {
    GridTestWindow w;
    w.grid->SetCell(2, 3, "3.20");
    w.grid->SetCol(2);
    w.grid->SetRow(5);
    // Four rows are rows 0 to 3, so the current row goes from 5 to 3. The column stays, and the
    // editor reloads from cell (2, 3), which was filled above.
    w.grid->SetRowCount(4);
    QCOMPARE(w.grid->Row(), 3);
    QCOMPARE(w.grid->Col(), 2);
    QCOMPARE(w.Editor()->geometry(), w.grid->CellRect(2, 3));
    QCOMPARE(w.Editor()->selectedText(), QString("3.20"));
    QVERIFY(w.Editor()->hasFocus());
  }

  void onlyTheCaptionRowLeftHidesTheEditorUntilRowsReturn() {
    GridTestWindow w;
    w.grid->SetCell(1, 1, "5");
    w.grid->SetRowCount(1);
    // Row() still gives 1 here although only row 0 is left, so in this one state the current row
    // equals RowCount() and names no row of the grid.
    QCOMPARE(w.grid->Row(), 1);
    QVERIFY(w.Editor()->isHidden());
    QVERIFY(w.grid->hasFocus());  // the focus stays in the grid, on no sibling
    w.grid->SetRowCount(2);
    QVERIFY(w.Editor()->isVisible());
    QCOMPARE(w.Editor()->selectedText(), QString("5"));
    QVERIFY(w.Editor()->hasFocus());
  }

  void textsBeyondTheRowCountAreKept() {
    GridTestWindow w(201);
    w.grid->SetCell(0, 1000, " 1000");
    w.grid->SetCell(1, 7, "1.50");
    QCOMPARE(w.grid->Cell(0, 1000), std::string(" 1000"));
    // Row 7 is now past the last row, 2, yet its text can still be read. Cell() refuses a negative
    // row but does not check against the row count, whereas SetRow() does.
    w.grid->SetRowCount(3);
    QCOMPARE(w.grid->Cell(1, 7), std::string("1.50"));
    w.grid->SetRowCount(1002);
    QCOMPARE(w.grid->Cell(0, 1000), std::string(" 1000"));
    QCOMPARE(w.grid->Cell(1, 7), std::string("1.50"));
    // A cell that was never written reads as an empty string.
    QCOMPARE(w.grid->Cell(2, 1001), std::string());
    w.grid->SetRow(1001);
    QCOMPARE(w.grid->Row(), 1001);
  }

  void clickingADataCellMakesItCurrent() {
    GridTestWindow w;
    w.grid->SetCell(2, 3, "7");
    // The focus starts elsewhere, so finding it in the editor afterwards proves that the click
    // brought it there.
    w.sibling->setFocus();
    QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, w.grid->CellRect(2, 3).center());
    QCOMPARE(w.grid->Col(), 2);
    QCOMPARE(w.grid->Row(), 3);
    QVERIFY(w.Editor()->hasFocus());
    QCOMPARE(w.Editor()->selectedText(), QString("7"));
    // Clicks on the number column and on the caption row are no moves: the current cell has to
    // stay at (2, 3).
    QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, w.grid->CellRect(0, 4).center());
    QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, w.grid->CellRect(1, 0).center());
    QCOMPARE(w.grid->Col(), 2);
    QCOMPARE(w.grid->Row(), 3);
  }

  void draggingShowsARangeButKeepsTheCurrentCell() {
    GridTestWindow w;
    QWidget* view = w.grid->viewport();
    // Samples a point just inside the cell's bottom right corner, to read the background and not
    // the text. Widget coordinates index the grabbed image directly, which holds at a device pixel
    // ratio of 1.
    const auto colourAt = [&](int col, int row) {
      return view->grab().toImage().pixelColor(w.grid->CellRect(col, row).bottomRight() - QPoint(1, 1));
    };
    const QColor highlight = w.grid->palette().color(QPalette::Highlight);
    QTest::mousePress(view, Qt::LeftButton, {}, w.grid->CellRect(1, 2).center());
    // A move during a drag has no button of its own but reports the left one as held. Only the
    // local position points at cell (2, 3); the global one is merely the view's origin.
    QMouseEvent move(QEvent::MouseMove, w.grid->CellRect(2, 3).center(), view->mapToGlobal(QPoint()),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::LeftButton, {}, w.grid->CellRect(2, 3).center());
    QCOMPARE(colourAt(2, 3), highlight);
    // The range is the rectangle between the pressed cell (1, 2) and the cell under the pointer
    // (2, 3), so (2, 2) belongs to it although the pointer was never there.
    QCOMPARE(colourAt(2, 2), highlight);
    QVERIFY(colourAt(2, 4) != highlight);
    QCOMPARE(QPoint(w.grid->Col(), w.grid->Row()), QPoint(1, 2));
    w.grid->SetRow(5);  // any move of the current cell drops the range
    QVERIFY(colourAt(2, 3) != highlight);
  }

  void currentCellIsKeptScrolledIntoView() {
    GridTestWindow w(201);
    w.grid->SetRow(100);
    QVERIFY(w.grid->viewport()->rect().contains(w.Editor()->geometry()));
    QCOMPARE(w.Editor()->geometry(), w.grid->CellRect(1, 100));
    w.grid->SetRow(2);
    // Going back up scrolls only as far as needed: row 2 itself becomes the top row, not row 1.
    QCOMPARE(w.grid->TopRow(), 2);
    QCOMPARE(w.Editor()->geometry(), w.grid->CellRect(1, 2));
    QCOMPARE(w.grid->CellRect(1, 2).top(), 17);  // right under the caption row
  }

  void wheelMovesTheCurrentRow() {
    GridTestWindow w;
    const QPoint at = w.grid->CellRect(1, 2).center();
    // An angle delta of 120 is one notch of an ordinary wheel, and a negative one turns it towards
    // the user. One notch takes the current row from 1 to 2.
    QWheelEvent down(at, w.grid->viewport()->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, {},
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(w.grid->viewport(), &down);
    QCOMPARE(w.grid->Row(), 2);
  }

  void disabledGridShowsNoEditorAndTakesNoFocus() {
    GridTestWindow w;
    w.sibling->setFocus();
    w.grid->setEnabled(false);
    QVERIFY(w.Editor()->isHidden());
    w.grid->setFocus();
    QVERIFY(!w.grid->hasFocus() && !w.Editor()->hasFocus());
    w.grid->setEnabled(true);
    QVERIFY(w.Editor()->isVisible());
  }

  // The distance caption is padded for a narrower font than this system has: its "X" would be cut.
  void captionTooWideForItsCellIsDrawnWithoutItsLeadingBlanks_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("blanksDropped");
    QTest::newRow("distance caption, cut when padded") << 1 << QStringLiteral("   起点距  X") << true;
    QTest::newRow("elevation caption, fits padded") << 2 << QStringLiteral("   高  程  H") << false;
    QTest::newRow("number column caption, fits padded") << 0 << QStringLiteral(" 序号") << false;
  }
  void captionTooWideForItsCellIsDrawnWithoutItsLeadingBlanks() {
    QFETCH(int, col);
    QFETCH(QString, caption);
    QFETCH(bool, blanksDropped);
    GridTestWindow w;
    // Puts the text into the caption cell and returns a picture of that cell alone, so two
    // captions can be compared by what is painted.
    const auto drawn = [&](const QString& text) {
      w.grid->SetCell(col, 0, ToGb2312(text));
      return w.grid->viewport()->grab(w.grid->CellRect(col, 0)).toImage();
    };
    const QImage unpadded = drawn(caption.trimmed());
    const QImage padded = drawn(caption);
    // Equal pictures mean the leading blanks were left out; where the padded caption fits, the
    // blanks shift the text and the pictures differ.
    QCOMPARE(padded == unpadded, blanksDropped);
    QCOMPARE(FromGb2312(w.grid->Cell(col, 0)), caption);  // the text itself stays
    const QFontMetrics metrics(w.grid->font());
    // Dropping the blanks helps only if the rest fits, so each trimmed caption has to be no wider
    // than its column less 2 pixels.
    QVERIFY(metrics.horizontalAdvance(caption.trimmed()) <= w.grid->ColWidth(col) - 2);
  }
};

QUELVAR_UI_TEST(StringGridWidgetTest)

}  // namespace quelvar

#include "string_grid_widget_test.moc"
