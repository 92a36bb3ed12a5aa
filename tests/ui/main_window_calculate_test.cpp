/*
 * Drives the main window's calculation by mouse and keyboard, then reads back the length and slope
 * texts and their colours. Cases write node files into a fresh fixture's folder, name one by
 * typing or browsing, and click Button1. Loading and calculating are separate steps: a load keeps
 * the old results but greys them, and a successful calculation replaces them. The expected slopes
 * agree with this sum: each pair of neighbouring elevations added, times the distance between
 * them, less twice the first elevation times the last distance L, all divided by L squared.
 */
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "tests/ui/main_window_fixture.h"
#include "tests/ui/ui_test_registry.h"

namespace quelvar {

using test::Lines;
using test::MainWindowFixture;

namespace {

// The blank before " 3.200(km)" belongs to the Edit2 text, so expected strings must keep it;
// "3200.000(km)" has none.
QString Results(const TForm1& form) { return form.Edit2->text() + " " + form.Edit3->text(); }

// How the result boxes show their texts: "current", or "greyed" (a result of the profile shown before),
// in their text colour as well as by the window's own account; the profile view says the same.
QString ResultsLook(const TForm1& form) {
  QStringList looks;
  for (const QLineEdit* box : {form.Edit2, form.Edit3}) {
    const QPalette& palette = box->palette();
    // A box counts as greyed when its active text has the disabled colour, so this works only with
    // a style whose two colours differ.
    const bool grey =
        palette.color(QPalette::Active, QPalette::Text) == palette.color(QPalette::Disabled, QPalette::Text);
    looks << (grey ? "greyed" : "current");
  }
  looks << (form.ResultsCurrent() ? "current" : "greyed");
  looks << (form.ProfileView1->HasResult() ? "current" : "greyed");
  // Four agreeing entries shrink to one word; a disagreement leaves both, such as "greyed but
  // current", which equals no expected value and shows up in the failure message.
  looks.removeDuplicates();
  return looks.join(" but ");
}

// Names file in the file box through the browse button, as one change of the box.
void Browse(MainWindowFixture& f, const QString& file) {
  // The path is worked out here and kept in the handler, which replaces the fixture's handler that
  // fails the test.
  f.form->OpenDialog1 = [path = f.Path(file)](QWidget*, const QString&) { return path; };
  QTest::mouseClick(f.form->Button3, Qt::LeftButton);
}

void Calculate(const MainWindowFixture& f) {
  // A click on a disabled button does nothing, so without this check a file that did not load
  // would look like a wrong result.
  QVERIFY(f.form->Button1->isEnabled());
  QTest::mouseClick(f.form->Button1, Qt::LeftButton);
}

}  // namespace

// The calculate button: the unit box, the saved file as its input, and its failures.
class MainWindowCalculateTest : public QObject {
  Q_OBJECT
 private slots:
  void unitBoxChoosesMetresOnlyForItsSecondItem_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("results");
    // Both texts come from one file: 3200 read as metres is 3.2 km with slope 1.1902, while read
    // as kilometres it makes the slope a thousand times smaller, 0.0012.
    const QString metres = " 3.200(km) 1.1902(‰)";
    const QString kilometres = "3200.000(km) 0.0012(‰)";
    QTest::newRow("as it starts: 公里") << "start" << kilometres;
    QTest::newRow("米 picked from the list") << "list" << metres;
    QTest::newRow("米 by the Down key") << "down" << metres;
    QTest::newRow("米 and back to 公里 by Up") << "down up" << kilometres;
    QTest::newRow("米 typed") << "type 米" << metres;
    QTest::newRow("text that is no item") << "type m" << kilometres;
    QTest::newRow("米 with more typed after it") << "type 米m" << kilometres;
  }
  void unitBoxChoosesMetresOnlyForItsSecondItem() {
    QFETCH(QString, how);
    QFETCH(QString, results);
    MainWindowFixture f;
    f.Open("m.txt", Lines({"0 100", "1500 101.75", "3200 103.875"}));
    QComboBox* unit = f.form->ComboBox1;
    QTest::mouseClick(unit->lineEdit(), Qt::LeftButton);
    if (how == "list") {
      QTest::mouseClick(unit, Qt::LeftButton, {},
                        QPoint(unit->width() - 6, unit->height() / 2));  // the arrow
      QAbstractItemView* list = unit->view();
      QTRY_VERIFY(list->isVisible());
      QTest::qWait(QApplication::doubleClickInterval() +
                   50);  // a release this soon would not count as a pick
      // Row 1 is the second item, 米. The click goes to the viewport because visualRect gives its
      // coordinates.
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                        list->visualRect(list->model()->index(1, 0)).center());
      QTRY_VERIFY(!list->isVisible());
    } else if (how.startsWith("down")) {
      QTest::keyClick(unit->lineEdit(), Qt::Key_Down);
      if (how.endsWith("up")) QTest::keyClick(unit->lineEdit(), Qt::Key_Up);
    } else if (how.startsWith("type")) {
      // Selecting everything first lets the typed text replace 公里 instead of adding to it.
      QTest::keyClick(unit->lineEdit(), Qt::Key_A, Qt::ControlModifier);
      // mid(5) drops "type " and leaves the characters to send, so "type 米m" sends 米, then m. 米
      // has no Qt key code, so the event carries it as text with Key_unknown.
      for (const QChar c : how.mid(5))
        QTest::sendKeyEvent(QTest::Click, unit->lineEdit(), Qt::Key_unknown, c, {});
    }
    Calculate(f);
    QCOMPARE(Results(*f.form), results);
  }

  void calculatingAfterAnEditComputesFromTheSavedFile() {
    MainWindowFixture f;
    f.Open("p.txt", Lines({"0 100", "1.5 101.75", "3.2 103.875"}));
    Calculate(f);
    QCOMPARE(Results(*f.form), " 3.200(km) 1.1902(‰)");
    // Row 0 holds the captions, so row 3 is the third node, and column 2 is its elevation.
    f.ClickCell(2, 3);
    f.TypeInGrid("110");
    Calculate(f);  // the grid still has the focus: the click saves and reloads first
    // The edited cell is saved as typed, "110", beside cells saved with the grid's own formatting;
    // only the reload turns it into " 110.000".
    QCOMPARE(f.ReadFile("p.txt"), Lines({"    0.0   100.0", "    1.50   101.750", "    3.20  110"}));
    QCOMPARE(f.Column(2, 3, 3), QStringList{" 110.000"});
    // 201.75 * 1.5 + 211.75 * 1.7 = 662.6; less 2 * 100 * 3.2 = 640 leaves 22.6, and 22.6 / 10.24
    // = 2.2070.
    QCOMPARE(Results(*f.form), " 3.200(km) 2.2070(‰)");
  }

  // The results of a profile stay when another is named, greyed until the next calculation, and the
  // profile view, which drops its result line, agrees.
  void resultsStayGreyedWhileOtherNamesAreTyped() {
    MainWindowFixture f;
    f.WriteFile("p.txt", Lines({"0 100", "1.5 101.75", "3.2 103.875"}));
    f.WriteFile("q.txt", Lines({"0 10", "1 20"}));
    f.WriteFile("bad.txt", Lines({"0 10", "x 20"}));
    f.TypeFileName("p.txt");
    Calculate(f);
    QCOMPARE(ResultsLook(*f.form), "current");
    f.TypeFileName("missing.txt");
    QCOMPARE(f.Column(1, 1, 3), QStringList(3, ""));
    QVERIFY(!f.form->Button1->isEnabled());
    QCOMPARE(Results(*f.form), " 3.200(km) 1.1902(‰)");
    QCOMPARE(ResultsLook(*f.form), "greyed");
    f.TypeFileName("q.txt");
    QCOMPARE(Results(*f.form), " 3.200(km) 1.1902(‰)");
    QCOMPARE(ResultsLook(*f.form), "greyed");
    Calculate(f);
    QCOMPARE(Results(*f.form), " 1.000(km) 10.0000(‰)");
    QCOMPARE(ResultsLook(*f.form), "current");
    f.TypeFileName("bad.txt");  // a failed load too
    // Reports must be taken here, since the fixture's destructor fails the test over those left
    // behind.
    QCOMPARE(f.TakeErrors(), QStringList{"Invalid numeric input."});
    QCOMPARE(Results(*f.form), " 1.000(km) 10.0000(‰)");
    QCOMPARE(ResultsLook(*f.form), "greyed");
  }

  void theReloadAfterASaveGreysTheResultsUntilTheNextCalculation() {
    MainWindowFixture f;
    f.Open("p.txt", Lines({"0 100", "1 110", "3 130"}));
    Calculate(f);
    f.ClickCell(2, 3);
    f.TypeInGrid("150");
    f.ClickFileBox();
    // With 150 saved, a new calculation would give 130 / 9 = 14.4444, so the unchanged 10.0000
    // shows that the reload did not calculate.
    QCOMPARE(Results(*f.form), " 3.000(km) 10.0000(‰)");
    QCOMPARE(ResultsLook(*f.form), "greyed");
  }

  void failingComputationIsReportedAndKeepsTheResults_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("error");
    // Equal distances make the sum 0 and L 0, hence 0 / 0. In the next row the sum is 210 * (0 -
    // 1) = -210, hence a nonzero number over 0.
    QTest::newRow("last distance 0, numerator 0")
        << Lines({"0 100", "0 100"}) << "Invalid floating point operation.";
    QTest::newRow("last distance 0, numerator not 0")
        << Lines({"1 100", "0 110"}) << "Floating point division by zero.";
    // The first step adds 2e37 * 100 = 2e39, beyond the 3.4e38 a single-precision float can hold.
    QTest::newRow("running sum too large") << Lines({"0 1e37", "100 1e37"}) << "Floating point overflow.";
  }
  void failingComputationIsReportedAndKeepsTheResults() {
    QFETCH(QByteArray, content);
    QFETCH(QString, error);
    MainWindowFixture f;
    f.WriteFile("good.txt", Lines({"0 100", "1 110", "3 130"}));
    f.WriteFile("bad.txt", content);
    // A good calculation comes first so that there are results for the failing one to keep.
    Browse(f, "good.txt");
    Calculate(f);
    QCOMPARE(Results(*f.form), " 3.000(km) 10.0000(‰)");
    Browse(f, "bad.txt");
    // bad.txt loads without a report and leaves the button enabled; its error comes only from this
    // click.
    Calculate(f);
    QCOMPARE(f.TakeErrors(), QStringList{error});
    QCOMPARE(Results(*f.form), " 3.000(km) 10.0000(‰)");
    QCOMPARE(ResultsLook(*f.form), "greyed");  // still good.txt's
  }
};

QUELVAR_UI_TEST(MainWindowCalculateTest)

}  // namespace quelvar

#include "main_window_calculate_test.moc"
