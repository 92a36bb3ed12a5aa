// The column chooser, asked when a table does not say which columns hold the distances and the
// elevations: its grid, its starting choice, 确定 and 取消, and the window's import with its answer.
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "tests/ui/main_window_fixture.h"
#include "tests/ui/ui_test_registry.h"
#include "ui/column_chooser.h"

namespace quelvar {

using test::MainWindowFixture;

namespace {

// A survey sheet whose header names neither column: a title row, the header, three nodes.
const QByteArray kUnnamed = "某河纵断面\r\n序号,甲,乙\r\n1,0,100\r\n2,1.5,101.75\r\n3,3.2,103.875\r\n";

ColumnQuestion Question() {
  return {{{1, {"某河纵断面"}},
           {2, {"序号", "甲", "乙"}},
           {3, {"1", "0", "100"}},
           {4, {"2", "1.5", "101.75"}},
           {5, {"3", "3.2", "103.875"}}},
          QStringLiteral("why"),
          true};
}

// Shows the chooser and presses one of its buttons once it is up: the answer it gave.
std::optional<ColumnAnswer> Press(QDialogButtonBox::StandardButton button, int distance, int elevation) {
  std::optional<ColumnAnswer> answer;
  QTimer::singleShot(0, [&] {
    auto* chooser = dynamic_cast<ColumnChooser*>(QApplication::activeModalWidget());
    QVERIFY(chooser);
    chooser->Distance->setCurrentIndex(distance);
    chooser->Elevation->setCurrentIndex(elevation);
    QTest::mouseClick(chooser->Buttons->button(button), Qt::LeftButton);
  });
  answer = AskColumns(nullptr, Question());
  return answer;
}

// Answers the window's chooser as the user would, keeping what it was asked.
void AnswerChooser(MainWindowFixture& f, std::optional<ColumnAnswer> answer, ColumnQuestion& asked) {
  f.form->ColumnChooser1 = [answer, &asked](QWidget*, const ColumnQuestion& question) {
    asked = question;
    return answer;
  };
}

void Browse(MainWindowFixture& f, const QString& name, const QString& saveAs) {
  f.form->OpenDialog1 = [&f, name](QWidget*, const QString&) { return f.Path(name); };
  f.form->SaveNodeFileDialog1 = [&f, saveAs](QWidget*, const QString&) { return f.Path(saveAs); };
  QTest::mouseClick(f.form->Button3, Qt::LeftButton);
}

}  // namespace

class ColumnChooserTest : public QObject {
  Q_OBJECT
 private slots:
  // The rows as a grid headed by their lines, the columns named by the header above the nodes; it
  // starts with the last row's first two numeric columns that do not count the rows, and the first row
  // where both hold numbers; 确定 stands only for two different columns.
  void showsTheRowsAndStartsWithTheNumericColumns() {
    const ColumnChooser chooser(nullptr, Question());
    QCOMPARE(chooser.windowTitle(), QStringLiteral("选择起点距和高程所在的列"));
    QCOMPARE(chooser.Rows->rowCount(), 5);
    QCOMPARE(chooser.Rows->columnCount(), 3);
    QCOMPARE(chooser.Rows->verticalHeaderItem(1)->text(), QStringLiteral("2"));
    QCOMPARE(chooser.Rows->item(3, 2)->text(), QStringLiteral("101.75"));
    QCOMPARE(chooser.Distance->itemText(0), QStringLiteral("第1列 序号"));
    QCOMPARE(chooser.Distance->itemText(1), QStringLiteral("第2列 甲"));
    QCOMPARE(chooser.Distance->currentIndex(), 1);  // not the row numbers
    QCOMPARE(chooser.Elevation->currentIndex(), 2);
    QCOMPARE(chooser.FirstLine->value(), 3);
    QCOMPARE(chooser.Unit->currentText(), QStringLiteral("米"));
    QCOMPARE(chooser.Buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("确定"));
    QCOMPARE(chooser.Buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
    chooser.Elevation->setCurrentIndex(1);
    QVERIFY(!chooser.Buttons->button(QDialogButtonBox::Ok)->isEnabled());
    chooser.Elevation->setCurrentIndex(2);
    QVERIFY(chooser.Buttons->button(QDialogButtonBox::Ok)->isEnabled());
  }

  void okGivesTheChoiceAndCancelNothing() {
    const std::optional<ColumnAnswer> ok = Press(QDialogButtonBox::Ok, 1, 2);
    QVERIFY(ok);
    QCOMPARE(ok->distance, std::size_t{1});
    QCOMPARE(ok->elevation, std::size_t{2});
    QCOMPARE(ok->unit, DistanceUnit::kMetres);
    QCOMPARE(ok->firstLine, 3);
    QVERIFY(!Press(QDialogButtonBox::Cancel, 1, 2));
  }

  // 确定 imports with the columns, the unit and the first row chosen, and the window's notices say
  // what was taken; the chooser saw the table's first rows.
  void theWindowImportsWithTheChosenColumns() {
    MainWindowFixture f;
    f.WriteFile("unnamed.csv", kUnnamed);
    ColumnQuestion asked;
    AnswerChooser(f, ColumnAnswer{1, 2, DistanceUnit::kKilometres, 3}, asked);
    Browse(f, "unnamed.csv", "unnamed.txt");
    QCOMPARE(asked.rows.size(), std::size_t{5});
    QCOMPARE(asked.rows[1].cells, (std::vector<std::string>{"序号", "甲", "乙"}));
    QVERIFY2(!asked.why.isEmpty(), "the chooser says why it is asked");
    QCOMPARE(f.ReadFile("unnamed.txt"), QByteArray("0  100\r\n1.5  101.75\r\n3.2  103.875\r\n"));
    QCOMPARE(f.form->Edit1->text(), f.Path("unnamed.txt"));
    QCOMPARE(NodeCount, 3);
    QCOMPARE(f.form->ComboBox1->currentIndex(), 0);
    const QStringList notices = f.form->Warnings();
    QVERIFY2(notices.contains(QStringLiteral("导入：起点距取第2列“甲”，高程取第3列“乙”（表头在第2行）")),
             qPrintable(notices.join('\n')));
    QVERIFY2(notices.contains(QStringLiteral("导入：第3至5行，共 3 个节点")), qPrintable(notices.join('\n')));
    QVERIFY2(notices.contains(QStringLiteral("导入：起点距单位为公里")), qPrintable(notices.join('\n')));
    // The next load of another file leaves them behind.
    f.WriteFile("p.txt", "0 1\r\n2 3\r\n");
    f.form->Edit1->setText(f.Path("p.txt"));
    QVERIFY(!f.form->Warnings().join('\n').contains(QStringLiteral("导入")));
  }

  // 取消 leaves everything as it was: no save asked, nothing written, the loaded file still loaded.
  void cancelLeavesEverythingAsItWas() {
    MainWindowFixture f;
    f.Open("p.txt", "0 1\r\n2 3\r\n");
    f.WriteFile("unnamed.csv", kUnnamed);
    ColumnQuestion asked;
    AnswerChooser(f, std::nullopt, asked);
    f.form->OpenDialog1 = [&f](QWidget*, const QString&) { return f.Path("unnamed.csv"); };
    QTest::mouseClick(f.form->Button3, Qt::LeftButton);
    QCOMPARE(asked.rows.size(), std::size_t{5});
    QCOMPARE(f.ReadFile("unnamed.txt"), QByteArray("(missing)"));
    QCOMPARE(f.form->Edit1->text(), f.Path("p.txt"));
    QCOMPARE(NodeCount, 2);
    QCOMPARE(f.TakeErrors(), QStringList());
  }
};

QUELVAR_UI_TEST(ColumnChooserTest)

}  // namespace quelvar

#include "column_chooser_test.moc"
