// Tables opened from the command line (the desktop's open with) and workbooks chosen with the browse
// button: imported as a table chosen in the browse dialog is, the workbook's sheet through the geo
// module, loaded only then.
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "tests/ui/main_window_fixture.h"
#include "tests/ui/ui_test_registry.h"
#include "ui/window_program.h"

namespace quelvar {

using test::MainWindowFixture;

namespace {

void AnswerSave(MainWindowFixture& f, const QString& name, int& asked) {
  f.form->SaveNodeFileDialog1 = [&f, name, &asked](QWidget*, const QString&) {
    ++asked;
    return f.Path(name);
  };
}

// Whether the process has a library of this name mapped.
bool Mapped(const char* library) {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

void CopyFixture(MainWindowFixture& f, const char* name) {
  QVERIFY(
      QFile::copy(QStringLiteral(QUELVAR_WORKBOOK_FIXTURES "/") + name, f.Path(QString::fromLatin1(name))));
}

}  // namespace

class MainWindowWorkbookTest : public QObject {
  Q_OBJECT
 private slots:
  // quelvar survey.csv: the save question, the node file, its load; not "Invalid numeric input."
  void aTableOnTheCommandLineIsImported() {
    MainWindowFixture f;
    f.WriteFile("survey.csv", "distance (m),elevation (m)\r\n0,100\r\n1500,101.75\r\n3200,103.875\r\n");
    int asked = 0;
    AnswerSave(f, "survey.txt", asked);
    f.form->hide();
    OpenWindow(*f.form, f.Path("survey.csv"));
    QVERIFY(f.form->isVisible());
    QCOMPARE(asked, 1);
    QCOMPARE(f.ReadFile("survey.txt"), QByteArray("0  100\r\n1500  101.75\r\n3200  103.875\r\n"));
    QCOMPARE(f.form->Edit1->text(), f.Path("survey.txt"));
    QCOMPARE(NodeCount, 3);
    QCOMPARE(f.form->ComboBox1->currentIndex(), 1);
    QCOMPARE(f.TakeErrors(), QStringList());
    QVERIFY2(!Mapped("libgdal"), "a text table needs no GDAL");  // before any workbook of this run
  }

  // Each kind of workbook and GIS table gives the numbers put in; the notices name the sheet.
  void aWorkbookChosenIsImportedFromItsProfileSheet_data() {
    QTest::addColumn<QString>("book");
    QTest::addColumn<QString>("taken");
    QTest::newRow("xlsx") << "profiles.xlsx"
                          << "导入：工作表“上游”";
    QTest::newRow("ods") << "profiles.ods"
                         << "导入：工作表“上游”";
    QTest::newRow("xls") << "profiles.xls"
                         << "导入：工作表“上游”";
    QTest::newRow("gpkg") << "profile.gpkg"
                          << "导入：图层“纵断面”";
  }
  void aWorkbookChosenIsImportedFromItsProfileSheet() {
    QFETCH(QString, book);
    QFETCH(QString, taken);
    MainWindowFixture f;
    CopyFixture(f, book.toLatin1().constData());
    int asked = 0;
    AnswerSave(f, "profile.txt", asked);
    f.form->OpenDialog1 = [&f, book](QWidget*, const QString&) { return f.Path(book); };
    QTest::mouseClick(f.form->Button3, Qt::LeftButton);
    QCOMPARE(f.TakeErrors(), QStringList());
    QCOMPARE(asked, 1);
    QCOMPARE(f.ReadFile("profile.txt"),
             QByteArray("0  100\r\n125.5  100.36\r\n1181  106.88\r\n2404.04  112.04\r\n"));
    QCOMPARE(NodeCount, 4);
    QVERIFY2(f.form->Warnings().contains(taken), qPrintable(f.form->Warnings().join('\n')));
    QVERIFY(Mapped("libquelvar-geo.so"));
  }

  // A shapefile's cut field name (bed_elevat) names no elevation: the chooser is asked with the
  // attribute table's rows, its field names the first, and its answer imports.
  void aGisTableWhoseColumnsAreUndecidedIsAskedAbout() {
    MainWindowFixture f;
    CopyFixture(f, "profile.dbf");
    ColumnQuestion asked;
    f.form->ColumnChooser1 = [&asked](QWidget*, const ColumnQuestion& question) {
      asked = question;
      return std::optional<ColumnAnswer>(ColumnAnswer{0, 1, DistanceUnit::kMetres, 2});
    };
    int saves = 0;
    AnswerSave(f, "profile.txt", saves);
    f.form->OpenDialog1 = [&f](QWidget*, const QString&) { return f.Path("profile.dbf"); };
    QTest::mouseClick(f.form->Button3, Qt::LeftButton);
    QCOMPARE(f.TakeErrors(), QStringList());
    QCOMPARE(asked.rows.front().cells, (std::vector<std::string>{"distance_m", "bed_elevat", "note"}));
    QCOMPARE(asked.rows.size(), std::size_t{5});
    QCOMPARE(f.ReadFile("profile.txt"),
             QByteArray("0  100\r\n125.5  100.36\r\n1181  106.88\r\n2404.04  112.04\r\n"));
    QCOMPARE(f.form->ComboBox1->currentIndex(), 1);
    QVERIFY2(f.form->Warnings().contains(QStringLiteral("导入：图层“profile”")),
             qPrintable(f.form->Warnings().join('\n')));
  }

  // A file named as a workbook that is none is refused, in the window's words, and nothing written.
  void aFileThatIsNoWorkbookIsRefused() {
    MainWindowFixture f;
    f.WriteFile("fake.xlsx", "%PDF-1.4\n");
    int asked = 0;
    AnswerSave(f, "fake.txt", asked);
    f.form->OpenDialog1 = [&f](QWidget*, const QString&) { return f.Path("fake.xlsx"); };
    QTest::mouseClick(f.form->Button3, Qt::LeftButton);
    const QStringList errors = f.TakeErrors();
    QCOMPARE(errors.size(), 1);
    QVERIFY2(
        errors.front().startsWith(QStringLiteral("工作簿或 GIS 表格无法读入：not a table: a PDF document")),
        qPrintable(errors.front()));
    QCOMPARE(asked, 0);
  }
};

QUELVAR_UI_TEST(MainWindowWorkbookTest)

}  // namespace quelvar

#include "main_window_workbook_test.moc"
