// A build without the geo part (no GDAL, no PROJ) reads no workbooks: one chosen with the browse
// button or named on the command line is refused in the window's words, saying so, and nothing is
// written.
#include <QFile>
#include <QTest>

#include "tests/ui/main_window_fixture.h"
#include "tests/ui/ui_test_registry.h"
#include "ui/window_program.h"

namespace quelvar {

using test::MainWindowFixture;

class MainWindowNoWorkbooksTest : public QObject {
  Q_OBJECT
 private slots:
  void aWorkbookIsRefusedAsNotReadByThisBuild_data() {
    QTest::addColumn<QString>("book");
    QTest::addColumn<bool>("onCommandLine");
    QTest::newRow("xlsx browsed") << "profiles.xlsx" << false;
    QTest::newRow("gpkg on the command line") << "profile.gpkg" << true;
  }
  void aWorkbookIsRefusedAsNotReadByThisBuild() {
    QFETCH(QString, book);
    QFETCH(bool, onCommandLine);
    MainWindowFixture f;
    QVERIFY(QFile::copy(QStringLiteral(QUELVAR_WORKBOOK_FIXTURES "/") + book, f.Path(book)));
    int asked = 0;
    f.form->SaveNodeFileDialog1 = [&f, &asked](QWidget*, const QString&) {
      ++asked;
      return f.Path("profile.txt");
    };
    if (onCommandLine) {
      f.form->hide();
      OpenWindow(*f.form, f.Path(book));
    } else {
      f.form->OpenDialog1 = [&f, book](QWidget*, const QString&) { return f.Path(book); };
      QTest::mouseClick(f.form->Button3, Qt::LeftButton);
    }
    QCOMPARE(f.TakeErrors(),
             QStringList{QStringLiteral("此版本不能读取工作簿和 GIS 表格（构建时未包含 GDAL 和 PROJ）.")});
    QCOMPARE(asked, 0);
    QVERIFY(!QFile::exists(f.Path("profile.txt")));
  }
};

QUELVAR_UI_TEST(MainWindowNoWorkbooksTest)

}  // namespace quelvar

#include "main_window_no_workbooks_test.moc"
