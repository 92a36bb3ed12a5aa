/*
 * Checks how inserting and deleting rows changes the grid, NodeCount and the saved file together.
 * Each test loads or names p.txt, clicks a cell and sends Ctrl+N, Ctrl+Y or text, then compares
 * the rows in memory. Most then click the file box, which takes the focus from the grid and so
 * triggers the save and reload, and compare the file and the counts again. While rows are in use,
 * the grid has one row more than NodeCount, since row 0 holds the captions.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "tests/ui/main_window_fixture.h"
#include "tests/ui/ui_test_registry.h"

namespace quelvar {

using test::FiveNodes;
using test::FiveNodesSaved;
using test::Lines;
using test::MainWindowFixture;

namespace {

// Rows first to last as "distance|elevation", without the blanks of the display format.
QStringList Rows(const MainWindowFixture& f, int first, int last) {
  // Both columns are read over the same range, so one index serves both lists. A blank row comes
  // out as "|".
  QStringList rows;
  const QStringList distances = f.Column(1, first, last);
  const QStringList elevations = f.Column(2, first, last);
  for (qsizetype i = 0; i < distances.size(); ++i)
    rows << distances[i].trimmed() + "|" + elevations[i].trimmed();
  return rows;
}

// Distances run from 0 to n - 1, all at elevation 100, so Nodes(1000) ends with "999 100".
QByteArray Nodes(int n) {
  QByteArray bytes;
  for (int i = 0; i < n; ++i) bytes += QByteArray::number(i) + " 100\r\n";
  return bytes;
}

}  // namespace

// Ctrl+N and Ctrl+Y insert and delete rows and keep the count of rows in use; a save writes the
// rows in use and the reload shows what was written.
class NodeGridRowsTest : public QObject {
  Q_OBJECT
 private slots:
  void ctrlNInsertsAndCtrlYDeletesTheCurrentRow_data() {
    QTest::addColumn<QString>("file");  // "five", or "none" for a name that names no file
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");  // before the key
    QTest::addColumn<Qt::Key>("key");
    // The list may reach past the grid's last row: after Ctrl+Y on five nodes the grid has rows 0
    // to 4, and rows 5 to 7 must read as blank, with nothing left over from the shift.
    QTest::addColumn<QStringList>("rows");  // rows 1 to 7 afterwards
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<int>("nodeCount");
    QTest::addColumn<int>("currentRow");
    QTest::addColumn<QByteArray>("saved");  // by leaving the grid afterwards
    const QString r0 = "0.00|100.000", r1 = "1.00|101.000", r2 = "2.00|102.000", r3 = "3.00|103.000",
                  r4 = "4.00|104.000";
    // The inserted blank row counts as in use, hence 6 nodes and 7 grid rows, but it is not
    // written: the save gives the five nodes again.
    QTest::newRow("Ctrl+N on row 2") << "five" << 2 << "" << Qt::Key_N
                                     << QStringList{r0, "|", r1, r2, r3, r4, "|"} << 7 << 6 << 2
                                     << FiveNodesSaved();
    QTest::newRow("Ctrl+N on row 5") << "five" << 5 << "" << Qt::Key_N
                                     << QStringList{r0, r1, r2, r3, "|", r4, "|"} << 7 << 6 << 5
                                     << FiveNodesSaved();
    // The cleaned "-0.5" moves down to row 3 with its elevation. In the file it stands as the
    // cell's text, without the padding that the untouched numbers get.
    QTest::newRow("Ctrl+N cleans the current cell first")
        << "five" << 2 << "-.5" << Qt::Key_N << QStringList{r0, "|", "-0.5|101.000", r2, r3, r4, "|"} << 7
        << 6 << 2
        << Lines(
               {"    0.0   100.0", "-0.5   101.0", "    2.0   102.0", "    3.0   103.0", "    4.0   104.0"});
    QTest::newRow("Ctrl+Y on row 2") << "five" << 2 << "" << Qt::Key_Y
                                     << QStringList{r0, r2, r3, r4, "|", "|", "|"} << 5 << 4 << 2
                                     << Lines({"    0.0   100.0", "    2.0   102.0", "    3.0   103.0",
                                               "    4.0   104.0"});
    // Row 5 no longer exists after the delete, so the current cell goes to row 4, the new last
    // one.
    QTest::newRow("Ctrl+Y on row 5: the current cell moves up")
        << "five" << 5 << "" << Qt::Key_Y << QStringList{r0, r1, r2, r3, "|", "|", "|"} << 5 << 4 << 4
        << Lines({"    0.0   100.0", "    1.0   101.0", "    2.0   102.0", "    3.0   103.0"});
    // The count starts at 0, is raised to 3 by the row the key is pressed on, and becomes 4 with
    // the insert, hence 5 grid rows. All of them are blank, so the save writes no line.
    QTest::newRow("no file: Ctrl+N below the rows in use takes them to it first")
        << "none" << 3 << "" << Qt::Key_N << QStringList(7, "|") << 5 << 4 << 3 << QByteArray();
  }
  void ctrlNInsertsAndCtrlYDeletesTheCurrentRow() {
    QFETCH(QString, file);
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(Qt::Key, key);
    QFETCH(QStringList, rows);
    QFETCH(int, rowCount);
    QFETCH(int, nodeCount);
    QFETCH(int, currentRow);
    QFETCH(QByteArray, saved);
    MainWindowFixture f;
    if (file == "five") f.WriteFile("p.txt", FiveNodes());
    f.TypeFileName("p.txt");
    f.ClickCell(1, row);
    f.TypeInGrid(typed.toLatin1().constData());
    f.PressInGrid(key, Qt::ControlModifier);
    QCOMPARE(Rows(f, 1, 7), rows);
    QCOMPARE(f.Grid()->RowCount(), rowCount);
    QCOMPARE(NodeCount, nodeCount);
    QCOMPARE(f.Grid()->Row(), currentRow);
    QCOMPARE(f.Editor()->geometry(), f.Grid()->CellRect(1, currentRow));
    QVERIFY(Modified);
    f.ClickFileBox();
    QCOMPARE(f.ReadFile("p.txt"), saved);
    // The reload counts only the lines written: after Ctrl+N on row 2, NodeCount falls from 6 back
    // to 5.
    QCOMPARE(NodeCount, saved.count('\n'));
    QVERIFY(!Modified);
  }

  // 1000 nodes plus the caption row make 1001 grid rows, and Ctrl+N adds none beyond that. The
  // edited mark is set all the same, so leaving the grid rewrites the file in the save format.
  void ctrlNWith1000RowsInUseOnlyMarksTheDataModified() {
    MainWindowFixture f;
    f.Open("p.txt", Nodes(1000));
    f.ClickCell(1, 2);
    f.PressInGrid(Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(NodeCount, 1000);
    QCOMPARE(f.Grid()->RowCount(), 1001);
    // An insert would show "|" as the second entry. The extra parentheses keep the macro from
    // splitting the list at its commas.
    QCOMPARE(Rows(f, 1, 3), (QStringList{"0.00|100.000", "1.00|100.000", "2.00|100.000"}));
    QVERIFY(Modified);
    f.ClickFileBox();
    const QByteArray saved = f.ReadFile("p.txt");
    QCOMPARE(saved.count('\n'), 1000);
    QVERIFY(saved.startsWith(Lines({"    0.0   100.0", "    1.0   100.0"})));
    // The last node is still there, so nothing was pushed off the end.
    QVERIFY(saved.endsWith(Lines({"  999.0   100.0"})));
  }

  // With no row in use one empty data row stays under the captions, and the captions never become data.
  void noRowInUseLeavesOneEmptyDataRow_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("keys");  // "Ctrl+Y", or cells to type: distance Tab elevation
    QTest::addColumn<QByteArray>("saved");
    QTest::newRow("the only row deleted") << Lines({"5 50"}) << "Ctrl+Y" << QByteArray("");
    QTest::newRow("Ctrl+Y with no row in use") << QByteArray() << "Ctrl+Y" << QByteArray("");
    // The tab moves from the distance to the elevation, and both are saved as typed.
    QTest::newRow("typed into the empty file's row") << QByteArray() << "7.5\t70" << Lines({"7.5  70"});
  }
  void noRowInUseLeavesOneEmptyDataRow() {
    QFETCH(QByteArray, content);
    QFETCH(QString, keys);
    QFETCH(QByteArray, saved);
    MainWindowFixture f;
    f.Open("p.txt", content);
    f.ClickCell(1, 1);
    if (keys == "Ctrl+Y") {
      f.PressInGrid(Qt::Key_Y, Qt::ControlModifier);
      // With no row in use the count must stay at 0 and not drop below it, while the grid keeps
      // two rows: the captions and one blank row that can still be edited.
      QCOMPARE(NodeCount, 0);
      QCOMPARE(f.Grid()->RowCount(), 2);
      QCOMPARE(Rows(f, 1, 1), QStringList{"|"});
      QVERIFY(f.Editor()->isVisible());
    } else {
      f.TypeInGrid(keys.toLatin1().constData());
    }
    f.ClickFileBox();
    QCOMPARE(f.ReadFile("p.txt"), saved);
    // After the reload NodeCount is 0 or 1 here, and both give two grid rows.
    QCOMPARE(f.Grid()->RowCount(), std::max(2, NodeCount + 1));
    // The captions are stored as GB2312 bytes and are converted for the comparison. They would
    // differ if a delete or a reload had reached into row 0.
    QCOMPARE(FromGb2312(f.Grid()->Cell(1, 0)), QStringLiteral("   起点距  X"));
    QCOMPARE(FromGb2312(f.Grid()->Cell(2, 0)), QStringLiteral("   高  程  H"));
  }
};

QUELVAR_UI_TEST(NodeGridRowsTest)

}  // namespace quelvar

#include "node_grid_rows_test.moc"
