// A table chosen with the browse button or dropped on the window: the save question (answered by the
// test), the node file written through the core's writer, and its load into the window.
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include "core/table_import.h"
#include "tests/ui/main_window_fixture.h"
#include "tests/ui/ui_test_registry.h"
#include "ui/error_report.h"

namespace quelvar {

using test::MainWindowFixture;

namespace {

const QByteArray kSurvey = "distance (m);elevation (m)\r\n0;100\r\n1500;101,75\r\n3200;103,875\r\n";

// Where the fixture's save dialog was asked to suggest, and what it answered.
struct SaveQuestion {
  int asked = 0;
  QString suggested;
  QWidget* parent = nullptr;
};

// Answers the import's save dialog with the file `answer` of the folder ("" cancels).
void AnswerSave(MainWindowFixture& f, SaveQuestion& question, const QString& answer) {
  f.form->SaveNodeFileDialog1 = [&f, &question, answer](QWidget* parent, const QString& suggested) {
    ++question.asked;
    question.suggested = suggested;
    question.parent = parent;
    return answer.isEmpty() ? QString() : f.Path(answer);
  };
}

void Browse(MainWindowFixture& f, const QString& name) {
  f.form->OpenDialog1 = [&f, name](QWidget*, const QString&) { return f.Path(name); };
  QTest::mouseClick(f.form->Button3, Qt::LeftButton);
}

void Drop(MainWindowFixture& f, const QString& name) {
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(f.Path(name))});
  const QPoint at = f.form->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(f.form.get(), &enter);
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(f.form.get(), &drop);
}

// The words of the error report for a table's text, as the window shows them.
QString Reported(const QByteArray& table) {
  try {
    const TableRead read = ReadTable(table.toStdString());
    if (!read.problems.empty()) throw TableFailure(read.problems);
  } catch (const std::exception& failure) {
    return ErrorReportText(WindowMessage(failure));
  }
  return QStringLiteral("no failure");
}

}  // namespace

class MainWindowImportTest : public QObject {
  Q_OBJECT
 private slots:
  void choosingOrDroppingATableWritesItsNodeFileAndLoadsIt_data() {
    QTest::addColumn<bool>("dropped");
    QTest::newRow("chosen with the browse button") << false;
    QTest::newRow("dropped on the window") << true;
  }
  void choosingOrDroppingATableWritesItsNodeFileAndLoadsIt() {
    QFETCH(bool, dropped);
    MainWindowFixture f;
    f.WriteFile("survey.csv", kSurvey);
    SaveQuestion question;
    AnswerSave(f, question, "survey.txt");
    if (dropped) {
      Drop(f, "survey.csv");
    } else {
      Browse(f, "survey.csv");
    }
    QCOMPARE(question.asked, 1);
    QCOMPARE(question.suggested, f.Path("survey.txt"));  // beside the table, under its name
    QCOMPARE(question.parent, f.form.get());
    // The table's own numbers, through the node file's writer; the table is left as it was.
    QCOMPARE(f.ReadFile("survey.txt"), QByteArray("0  100\r\n1500  101.75\r\n3200  103.875\r\n"));
    QCOMPARE(f.ReadFile("survey.csv"), kSurvey);
    QCOMPARE(f.form->Edit1->text(), f.Path("survey.txt"));
    QCOMPARE(NodeCount, 3);
    QCOMPARE(f.Column(1, 1, 3), (QStringList{"    0.00", " 1500.00", " 3200.00"}));
    QCOMPARE(f.form->ComboBox1->currentIndex(), 1);  // the header's metres
    QTest::mouseClick(f.form->Button1, Qt::LeftButton);
    QCOMPARE(f.form->Edit2->text(), QStringLiteral(" 3.200(km)"));
    QCOMPARE(f.form->Edit3->text(), QStringLiteral("1.1902(‰)"));
  }

  void theUnitBoxFollowsOnlyAUnitTheHeaderNames() {
    MainWindowFixture f;
    f.WriteFile("km.tsv", "距离(公里)\t高程\r\n0\t100\r\n1.5\t101.75\r\n");
    f.WriteFile("plain.CSV", "0,100\r\n1,101\r\n");
    SaveQuestion question;
    AnswerSave(f, question, "km.txt");
    f.form->ComboBox1->setCurrentIndex(1);
    Browse(f, "km.tsv");
    QCOMPARE(f.form->ComboBox1->currentIndex(), 0);
    AnswerSave(f, question, "plain.txt");
    f.form->ComboBox1->setCurrentIndex(1);
    Browse(f, "plain.CSV");
    QCOMPARE(f.form->ComboBox1->currentIndex(), 1);  // no unit named: as the user chose it
    QCOMPARE(f.form->Edit1->text(), f.Path("plain.txt"));
    QCOMPARE(NodeCount, 2);
  }

  void cancellingTheSaveDialogWritesNothing() {
    MainWindowFixture f;
    f.Open("p.txt", "0 1\r\n2 3\r\n");
    f.WriteFile("survey.csv", kSurvey);
    SaveQuestion question;
    AnswerSave(f, question, "");
    Browse(f, "survey.csv");
    QCOMPARE(question.asked, 1);
    QCOMPARE(f.ReadFile("survey.txt"), QByteArray("(missing)"));
    QCOMPARE(f.form->Edit1->text(), f.Path("p.txt"));
    QCOMPARE(NodeCount, 2);
  }

  // Written over the node file the box names already, the file is loaded again.
  void importingOverTheLoadedFileLoadsItAgain() {
    MainWindowFixture f;
    f.Open("survey.txt", "0 1\r\n2 3\r\n");
    f.WriteFile("survey.csv", kSurvey);
    SaveQuestion question;
    AnswerSave(f, question, "survey.txt");
    Browse(f, "survey.csv");
    QCOMPARE(NodeCount, 3);
    QCOMPARE(f.Column(2, 1, 3), (QStringList{" 100.000", " 101.750", " 103.875"}));
  }

  void theTableItselfIsNeverWrittenOver() {
    MainWindowFixture f;
    f.WriteFile("survey.csv", kSurvey);
    SaveQuestion question;
    AnswerSave(f, question, "survey.csv");
    Browse(f, "survey.csv");
    QCOMPARE(f.TakeErrors(),
             QStringList{"节点数据文件不能写在表格文件本身上：" + f.Path("survey.csv") + "."});
    QCOMPARE(f.ReadFile("survey.csv"), kSurvey);
    QCOMPARE(f.form->Edit1->text(), QString());
  }

  // The numbers that the grid would show rounded are asked about in the program's own dialog: yes
  // writes the grid's texts, no writes nothing (and asks nothing more).
  void moreDecimalsThanTheGridShowsAreAskedAbout_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("yes: rounded") << 1 << QByteArray("0.0  100.0\r\n1.50  101.753\r\n3.20  103.875\r\n");
    QTest::newRow("no: nothing") << 2 << QByteArray("(missing)");
    QTest::newRow("cancel: nothing") << 3 << QByteArray("(missing)");
  }
  void moreDecimalsThanTheGridShowsAreAskedAbout() {
    QFETCH(int, answer);
    QFETCH(QByteArray, written);
    MainWindowFixture f;
    f.WriteFile("fine.csv", "x,z\r\n0,100\r\n1.5,101.7526\r\n3.2,103.875\r\n");
    QStringList asked;
    f.form->btndlg = [&](const QString& caption, const QString& text, std::int32_t& result) {
      asked << caption + ": " + text;
      result = answer;
    };
    SaveQuestion question;
    AnswerSave(f, question, "fine.txt");
    Browse(f, "fine.csv");
    QCOMPARE(asked, QStringList{"确认: 表格第3行高程 101.7526 将写为 101.753\n是：舍入写入；否：不写入"});
    QCOMPARE(question.asked, answer == 1 ? 1 : 0);
    QCOMPARE(f.ReadFile("fine.txt"), written);
  }

  // A table that cannot be a profile: its problems, in Chinese, each naming its line and its text;
  // nothing is asked and nothing written.
  void aTableThatCannotBeReadIsReportedLineByLine() {
    MainWindowFixture f;
    f.WriteFile("bad.csv", "distance;elevation\r\n0;100\r\n1.5;\r\n3;abc\r\n");
    SaveQuestion question;
    AnswerSave(f, question, "bad.txt");
    Browse(f, "bad.csv");
    QCOMPARE(f.TakeErrors(),
             QStringList{"第3行：这一行只有一个数，需要起点距和高程：“1.5;”\n第4行：高程不是数字：“abc”."});
    QCOMPARE(question.asked, 0);
    QCOMPARE(f.ReadFile("bad.txt"), QByteArray("(missing)"));
  }

  void everyKindOfTableProblemIsWordedInChinese_data() {
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no nodes") << QByteArray("distance,elevation\r\n") << "表格中没有节点.";
    QTest::newRow("an unclosed quote")
        << QByteArray("0,100\r\n\"1,101\r\n") << "第2行：引号中的字段没有结束：“\"1,101\\r\\n”.";
    QTest::newRow("no distance") << QByteArray("distance;elevation;note\r\n0;100;a\r\n;101;x\r\n")
                                 << "第3行：这一行没有起点距：“;101;x”.";
    QTest::newRow("a number beyond the store")
        << QByteArray("0 100\r\n1e39 1\r\n") << "第2行：起点距数值太大（最大约 1.7e38）：“1e39”.";
    QTest::newRow("more than two columns unnamed")
        << QByteArray("0,1,2\r\n3,4,5\r\n")
        << "第1行：表头没有注明哪一列是起点距、哪一列是高程（表格多于两列时需要表头）：“0,1,2”.";
    QTest::newRow("not text") << QByteArray("0 100\r\n1 \xFF\xFF\r\n")
                              << "第2行：无法识别的字符（不是文本，或编码不对）：“\\xFF\\xFF\\x0D\\x0A”.";
    QByteArray many;
    for (int i = 0; i < 12; ++i) many += "x" + QByteArray::number(i) + " 1\r\n";
    QString manyShown;
    for (int i = 0; i < 8; ++i)
      manyShown += QStringLiteral("第%1行：起点距不是数字：“x%2”\n").arg(i + 1).arg(i);
    QTest::newRow("more problems than shown") << many << manyShown + "……共 12 处问题.";
  }
  void everyKindOfTableProblemIsWordedInChinese() {
    QFETCH(QByteArray, table);
    QFETCH(QString, shown);
    QCOMPARE(Reported(table), shown);
  }

  // A table saved as .txt is a node file, read by the node file's rules.
  void aTableNamedTxtIsANodeFile() {
    MainWindowFixture f;
    f.WriteFile("survey.txt", kSurvey);
    Browse(f, "survey.txt");
    QCOMPARE(f.TakeErrors(), QStringList{"Invalid numeric input."});
    QCOMPARE(f.form->Edit1->text(), f.Path("survey.txt"));
  }
};

QUELVAR_UI_TEST(MainWindowImportTest)

}  // namespace quelvar

#include "main_window_import_test.moc"
