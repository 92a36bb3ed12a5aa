#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <cstdint>

#include "tests/ui/main_window_fixture.h"
#include "tests/ui/ui_test_registry.h"
#include "ui/dlg.h"
#include "ui/window_texts.h"

namespace quelvar {

using test::FiveNodes;
using test::FiveNodesSaved;
using test::Lines;
using test::MainWindowFixture;

namespace {

// Row 2's elevation has more decimals than the grid shows, and so has row 3's distance.
const QByteArray kRounded = Lines({"0 100", "1 100.1234", "2.125 102"});
// Another program's save of that file.
const QByteArray kMeanwhile = Lines({"0 100", "1 100.1234", "2.125 105"});
const QString kRoundedQuestion =
    "第2行高程 100.1234 将存为 100.123\n是：舍入保存；否：不保存；取消：返回表格";

// The questions asked through the window's message dialog, each answered with the next answer.
struct Questions {
  explicit Questions(const MainWindowFixture& f, QList<int> answers = {}) : answers_(std::move(answers)) {
    f.form->btndlg = [this](const QString& caption, const QString& text, std::int32_t& answer) {
      asked << caption + "|" + text;
      answer = answers_.isEmpty() ? 0 : answers_.takeFirst();
    };
  }
  QStringList asked;

 private:
  QList<int> answers_;
};

// Edits the first elevation to 99, leaving the rest of the grid as loaded.
void EditFirstElevation(const MainWindowFixture& f) {
  f.ClickCell(2, 1);
  f.TypeInGrid("99");
}

}  // namespace

// A save would round a loaded number that the grid shows with fewer decimals: the first save after
// such a load asks first, with the program's own dialog; the same when closing the window.
class NodeGridRoundingTest : public QObject {
  Q_OBJECT
 private slots:
  void theFirstSaveAfterLoadingARoundedFileAsks_data() {
    QTest::addColumn<int>("answer");  // 0: the dialog closed without a button
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("backInTheGrid");
    QTest::newRow("yes: saved, rounded") << 1 << true << false;
    QTest::newRow("no: nothing saved") << 2 << false << false;
    QTest::newRow("cancel: nothing saved, back in the grid") << 3 << false << true;
    QTest::newRow("closed: as cancel") << 0 << false << true;
  }
  void theFirstSaveAfterLoadingARoundedFileAsks() {
    QFETCH(int, answer);
    QFETCH(bool, saved);
    QFETCH(bool, backInTheGrid);
    MainWindowFixture f;
    Questions questions(f, {answer, answer});
    f.Open("p.txt", kRounded);
    EditFirstElevation(f);
    f.ClickFileBox();
    QCOMPARE(questions.asked, QStringList{"确认|" + kRoundedQuestion});
    QCOMPARE(f.ReadFile("p.txt"),
             saved ? Lines({"    0.0  99", "    1.0   100.123", "    2.13   102.0"}) : kRounded);
    QCOMPARE(Modified, !saved);
    QCOMPARE(f.Column(2, 1, 2),
             saved ? QStringList({"  99.000", " 100.123"}) : QStringList({"99", " 100.123"}));
    QCOMPARE(f.Editor()->hasFocus(), backInTheGrid);
    QCOMPARE(f.form->Edit1->hasFocus(), !backInTheGrid);
    // Once saved, the file holds what the grid shows and is not asked about again; unsaved, the next
    // save asks again.
    f.ClickCell(2, 2);
    f.TypeInGrid("7");
    f.ClickFileBox();
    QCOMPARE(questions.asked.size(), saved ? 1 : 2);
    Modified = false;
  }

  void filesTheGridShowsExactlyAreNeverAsked_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("as the program saves them") << FiveNodesSaved();
    QTest::newRow("fewer decimals than shown") << FiveNodes();
    QTest::newRow("an exponent, trailing zeros") << Lines({"0 1.5e2", "1.50000 101.2500"});
  }
  void filesTheGridShowsExactlyAreNeverAsked() {
    QFETCH(QByteArray, file);
    MainWindowFixture f;  // its message dialog fails the test when asked
    f.Open("p.txt", file);
    EditFirstElevation(f);
    f.ClickFileBox();
    QVERIFY(!Modified);
    QVERIFY(f.ReadFile("p.txt").startsWith("    0.0  99\r\n"));
  }

  void theQuestionNamesTheFirstRoundedNumberAsTheFileAndTheSaveWriteIt_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("named");  // the question's first line
    // clang-format off
    QTest::newRow("a distance") << Lines({"0 100", "1.005 101"}) << "第2行起点距 1.005 将存为 1.0";
    QTest::newRow("the distance first in a row") << Lines({"0 100", "1.005 100.0001"})
        << "第2行起点距 1.005 将存为 1.0";
    QTest::newRow("the first row first") << Lines({"0 100", "1 100.0001", "2.125 102"})
        << "第2行高程 100.0001 将存为 100.0";
    QTest::newRow("an exponent") << Lines({"1.5e-3 100", "1 101"}) << "第1行起点距 1.5e-3 将存为 0.0";
    QTest::newRow("a long text, cut") << Lines({"0 100.12345678901234567890", "1 101"})
        << "第1行高程 100.12345… 将存为 100.123";
    // clang-format on
  }
  void theQuestionNamesTheFirstRoundedNumberAsTheFileAndTheSaveWriteIt() {
    QFETCH(QByteArray, file);
    QFETCH(QString, named);
    MainWindowFixture f;
    Questions questions(f, {2});
    f.Open("p.txt", file);
    f.ClickCell(1, 2);
    f.TypeInGrid("1");
    f.ClickFileBox();
    QCOMPARE(questions.asked.size(), 1);
    QCOMPARE(questions.asked.value(0).section('|', 1).section('\n', 0, 0), named);
    Modified = false;
  }

  // A file another program changed is asked about first; overwriting it still asks about rounding,
  // loading it as it is now asks nothing more.
  void aChangedFileIsAskedAboutBeforeTheRounding_data() {
    QTest::addColumn<int>("changedAnswer");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("saved");
    QTest::newRow("overwrite, then round: saved") << 1 << 2 << true;
    QTest::newRow("load it as it is now") << 2 << 1 << false;
    QTest::newRow("cancel") << 3 << 1 << false;
  }
  void aChangedFileIsAskedAboutBeforeTheRounding() {
    QFETCH(int, changedAnswer);
    QFETCH(int, questions);
    QFETCH(bool, saved);
    MainWindowFixture f;
    Questions asked(f, {changedAnswer, 1});
    f.Open("p.txt", kRounded);
    EditFirstElevation(f);
    const QByteArray other = Lines({"0 100", "1 100.1234", "2.125 103"});
    f.WriteFile("p.txt", other);
    f.ClickFileBox();
    QCOMPARE(asked.asked.size(), questions);
    QVERIFY(asked.asked.value(0).contains(QString::fromUtf8(texts::kFileChangedOnDisk)));
    if (questions > 1) QCOMPARE(asked.asked.value(1), "确认|" + kRoundedQuestion);
    QCOMPARE(f.ReadFile("p.txt") != other, saved);
    Modified = false;
  }

  // Another program's save made while a question is open is asked about right before the write:
  // the file is overwritten only when the user says so about that save too.
  void aSaveMadeWhileAQuestionIsOpenIsAskedAbout_data() {
    QTest::addColumn<bool>("changedBefore");  // the file changed before the save, too (yes to that)
    QTest::addColumn<int>("answer");          // to the question about the save made meanwhile
    QTest::addColumn<QByteArray>("file");
    const QByteArray saved = Lines({"    0.0  99", "    1.0   100.123", "    2.13   102.0"});
    QTest::newRow("yes: overwritten") << false << 1 << saved;
    QTest::newRow("no: loaded as it is now") << false << 2 << kMeanwhile;
    QTest::newRow("cancel: kept") << false << 3 << kMeanwhile;
    QTest::newRow("closed: kept") << false << 0 << kMeanwhile;
    QTest::newRow("changed before and meanwhile: cancel") << true << 3 << kMeanwhile;
    QTest::newRow("changed before and meanwhile: yes") << true << 1 << saved;
  }
  void aSaveMadeWhileAQuestionIsOpenIsAskedAbout() {
    QFETCH(bool, changedBefore);
    QFETCH(int, answer);
    QFETCH(QByteArray, file);
    MainWindowFixture f;
    QStringList asked;
    f.form->btndlg = [&](const QString&, const QString& text, std::int32_t& result) {
      asked << text.left(4);
      const bool rounding = text.startsWith(QString::fromUtf8("第2行"));
      if (rounding) f.WriteFile("p.txt", kMeanwhile);  // the other program saves while it is open
      result = rounding || (asked.size() == 1 && changedBefore) ? 1 : answer;
    };
    f.Open("p.txt", kRounded);
    EditFirstElevation(f);
    if (changedBefore) f.WriteFile("p.txt", Lines({"0 100", "1 100.1234", "2.125 101"}));
    f.ClickFileBox();
    const QString changed = QString::fromUtf8(texts::kFileChangedOnDisk).left(4);
    QStringList expected{kRoundedQuestion.left(4), changed};
    if (changedBefore) expected.prepend(changed);
    QCOMPARE(asked, expected);
    QCOMPARE(f.ReadFile("p.txt"), file);
    QCOMPARE(Modified, answer == 3 || answer == 0);
    Modified = false;
  }

  // Questions longer than the dialog's two lines would be cut: the longest one still fits.
  void theLongestQuestionFitsTheDialogsTwoLines() {
    const QString longest = QString::fromUtf8(
        "第1001行起点距 -12345678… 将存为 -12345678…\n是：舍入保存；否：不保存；取消：返回表格");
    TBtnBottomDlg dialog;
    const QLabel& label = *dialog.Label1;
    const auto needed = [&](const QString& text) {
      return QFontMetrics(label.font())
          .boundingRect(QRect(QPoint(0, 0), label.size()), Qt::AlignCenter | Qt::TextWordWrap, text);
    };
    QVERIFY(needed(longest).width() <= label.width());
    QCOMPARE(needed(longest).height(), needed(QString::fromUtf8("是\n是")).height());  // two lines, unwrapped
  }

  // Closing the window with unsaved edits of such a file asks the same; there, no closes unsaved.
  void closingWithUnsavedEditsOfARoundedFileAsksTheSame_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("closed");
    QTest::newRow("yes: saved, closed") << 1 << true << true;
    QTest::newRow("no: closed unsaved") << 2 << false << true;
    QTest::newRow("cancel: stays open, back in the grid") << 3 << false << false;
  }
  void closingWithUnsavedEditsOfARoundedFileAsksTheSame() {
    QFETCH(int, answer);
    QFETCH(bool, saved);
    QFETCH(bool, closed);
    MainWindowFixture f;
    Questions questions(f, {answer});
    f.Open("p.txt", kRounded);
    EditFirstElevation(f);
    f.form->close();
    QCOMPARE(questions.asked, QStringList{"确认|" + kRoundedQuestion});
    QCOMPARE(!f.form->isVisible(), closed);
    QCOMPARE(f.ReadFile("p.txt") != kRounded, saved);
    QCOMPARE(Modified, !saved);
    if (!closed) QVERIFY(f.Editor()->hasFocus());
    Modified = false;
  }
};

QUELVAR_UI_TEST(NodeGridRoundingTest)

}  // namespace quelvar

#include "node_grid_rounding_test.moc"
