// The calculation report from the profile view's context menu: the PDF through the save dialog's
// seam and the print-out through the print dialog's, whose printer writes a PDF, so no test needs a
// printer or blocks on a dialog.
#include <QFile>
#include <QPrinter>
#include <QTest>

#include "report/report_texts.h"
#include "tests/report/pdf_tools.h"
#include "tests/ui/context_menu.h"
#include "tests/ui/main_window_fixture.h"
#include "tests/ui/ui_test_registry.h"
#include "ui/main_window.h"
#include "ui/profile_view.h"
#include "ui/report_fields_dialog.h"
#include "ui/window_texts.h"

namespace quelvar {

using test::MainWindowFixture;
using test::UseContextMenu;

namespace {

// Menu positions count the separator too: PNG is 0, SVG 1, the separator 2. A new entry above
// these shifts both constants and the enabled lists below.
constexpr int kSaveReportEntry = 3;  // after PNG, SVG and a separator
constexpr int kPrintEntry = 4;

void LoadProfile(MainWindowFixture& f) {
  // The view is hidden at the window's designed size, so the window is enlarged before its menu is
  // used.
  f.form->resize(900, 560);
  f.WriteFile("p.txt", "0 100\r\n1.5 101.75\r\n3.2 103.875\r\n");
  // Setting the text is enough to load the file; no button is pressed. The file must therefore be
  // written first.
  f.form->Edit1->setText(f.Path("p.txt"));
  QVERIFY(!f.form->ProfileView1->Plot().nodes.empty());
}

void ComputeProfile(MainWindowFixture& f) {
  LoadProfile(f);
  // Button1 runs the calculation on the profile just loaded, and HasResult is what the report
  // entries depend on.
  QTest::mouseClick(f.form->Button1, Qt::LeftButton);
  QVERIFY(f.form->ProfileView1->HasResult());
}

// What the report's save dialog was asked, answered with one path.
struct ReportDialogCalls {
  // Each call appends, so comparing with a list of one element also proves that the dialog was
  // asked exactly once.
  QStringList titles;
  QStringList suggested;
};

std::string Text(const QString& pdf) { return test::PdfText(pdf.toStdString(), "-raw"); }

}  // namespace

// The tests drive the menu by entry position, as a user would by clicking, and replace the view's
// dialog functions with lambdas before opening it. Each test has its own fixture, so files and
// remembered fields are set up afresh.
class ProfileReportTest : public QObject {
  Q_OBJECT

 private slots:
  void theReportEntriesNeedAResult() {
    MainWindowFixture f;
    LoadProfile(f);
    const test::MenuSeen loaded = UseContextMenu(*f.form->ProfileView1, kSaveReportEntry);
    QCOMPARE(loaded.entries.mid(kSaveReportEntry),
             QStringList({QString::fromUtf8(texts::kSaveReport), QString::fromUtf8(texts::kPrintReport)}));
    // The picture entries need only a loaded profile, while the report entries stay grey until
    // there is a result. The false in the middle belongs to the separator.
    QCOMPARE(loaded.enabled, QList<bool>({true, true, false, false, false}));
    QTest::mouseClick(f.form->Button1, Qt::LeftButton);
    // -1 is the position of no entry, so the menu is only looked at and nothing is chosen.
    QCOMPARE(UseContextMenu(*f.form->ProfileView1, -1).enabled, QList<bool>({true, true, false, true, true}));
  }

  void exportsThePdfWhereTheDialogSays() {
    MainWindowFixture f;
    ComputeProfile(f);
    ReportDialogCalls calls;
    const QString pdf = f.Path("chosen.pdf");
    f.form->ProfileView1->SaveReportDialog1 = [&](QWidget*, const QString& title, const QString& suggested) {
      calls.titles << title;
      calls.suggested << suggested;
      return pdf;
    };
    UseContextMenu(*f.form->ProfileView1, kSaveReportEntry);
    QCOMPARE(calls.titles, QStringList({QString::fromUtf8(texts::kSaveReport)}));
    // The suggestion is built from the data file: its folder, its base name "p" and a fixed
    // ending.
    QCOMPARE(calls.suggested, QStringList({f.Path(QString::fromUtf8("p-计算书.pdf"))}));
    const std::string text = Text(pdf);
    // The slope comes from the three nodes: the doubled area is 201.75 * 1.5 + 205.625 * 1.7 =
    // 652.1875, and (652.1875 - 640) / 3.2^2 = 1.19019, printed with four decimals.
    for (const char* shown : {"p.txt", "3.200(km)", "1.1902(‰)", "第 1 页 共 2 页"}) {
      QVERIFY2(text.find(shown) != std::string::npos, shown);
    }
    // The window's result boxes and the report agree to the byte.
    QVERIFY(text.find(f.form->Edit3->text().toStdString()) != std::string::npos);
  }

  void printsOnThePrinterTheDialogSetUp() {
    MainWindowFixture f;
    ComputeProfile(f);
    const QString pdf = f.Path("printed.pdf");
    QPageSize offered;
    f.form->ProfileView1->PrintDialog1 = [&](QWidget*, QPrinter& printer) {
      // The page size is read before the lambda changes anything, so it is the one the program
      // chose and not one set by the test.
      offered = printer.pageLayout().pageSize();
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      // True stands for a confirmed dialog. The printer is passed by reference, so the output
      // format and file name set here apply to the print-out that follows.
      return true;
    };
    UseContextMenu(*f.form->ProfileView1, kPrintEntry);
    QCOMPARE(offered.id(), QPageSize::A4);
    QCOMPARE(test::PdfPages(pdf.toStdString()), 2);
    const std::string text = Text(pdf);
    QVERIFY(text.find(report_texts::kDefaultTitle) != std::string::npos);
    QVERIFY(text.find("第 2 页 共 2 页") != std::string::npos);
  }

  void aCancelledDialogWritesNothing() {
    MainWindowFixture f;
    ComputeProfile(f);
    int asked = 0;
    f.form->ProfileView1->SaveReportDialog1 = [&](QWidget*, const QString&, const QString&) {
      ++asked;
      // An empty path is how the save dialog reports a cancel; the print dialog does it by
      // returning false.
      return QString();
    };
    f.form->ProfileView1->PrintDialog1 = [&](QWidget*, QPrinter&) {
      ++asked;
      return false;
    };
    UseContextMenu(*f.form->ProfileView1, kSaveReportEntry);
    UseContextMenu(*f.form->ProfileView1, kPrintEntry);
    // Without this count the check of the folder would also pass if neither dialog had been
    // reached.
    QCOMPARE(asked, 2);
    QCOMPARE(QDir(f.folder.path()).entryList(QDir::Files), QStringList({"p.txt"}));
  }

  // The report reads the file again: one changed behind the window's back is not reported as computed.
  void aFileChangedSinceTheCalculationIsNotReported() {
    MainWindowFixture f;
    ComputeProfile(f);
    // Only one digit of the last elevation differs, so the file keeps its size and node count; the
    // change shows only in the values.
    f.WriteFile("p.txt", "0 100\r\n1.5 101.75\r\n3.2 104.875\r\n");
    f.form->ProfileView1->SaveReportDialog1 = [&](QWidget*, const QString&, const QString&) {
      return f.Path("r.pdf");
    };
    UseContextMenu(*f.form->ProfileView1, kSaveReportEntry);
    QCOMPARE(f.TakeErrors(),
             QStringList({"纵断面数据文件在计算之后已被修改：请再按“计算”，然后生成计算书."}));
    // The dialog lambda would have supplied a usable path, so the file's absence comes from the
    // refusal and not from a cancel.
    QVERIFY(!QFile::exists(f.Path("r.pdf")));
  }

  // The fields asked before the report go onto its title block, and are offered again for the next
  // report of a profile in the same folder; a cancelled question makes no report.
  void asksTheTitleBlocksFieldsAndRemembersThemForTheFolder() {
    MainWindowFixture f;
    ComputeProfile(f);
    QList<ReportFields> offered;
    f.form->ProfileView1->ReportFieldsDialog1 = [&](QWidget*, ReportFields& fields) {
      // The fields are recorded as they arrive, before the lambda edits them in place through the
      // reference.
      offered << fields;
      fields.project = "某某水库工程";
      fields.datum = "1985国家高程基准";
      return true;
    };
    // The path ends in .odt and the result is read back as an ODT document, whereas the tests
    // above choose .pdf.
    const QString odt = f.Path("chosen.odt");
    f.form->ProfileView1->SaveReportDialog1 = [&](QWidget*, const QString&, const QString&) { return odt; };
    UseContextMenu(*f.form->ProfileView1, kSaveReportEntry);
    // Nothing has been remembered for this new folder yet, so the first question starts from blank
    // fields.
    QCOMPARE(offered, QList<ReportFields>({ReportFields{}}));
    const std::string text = test::OdtText(odt.toStdString());
    QVERIFY2(text.find("某某水库工程") != std::string::npos, text.c_str());
    QVERIFY(text.find("1985国家高程基准") != std::string::npos);
    QVERIFY(text.find("1.1902(‰)") != std::string::npos);
    const QString pdf = f.Path("second.pdf");
    f.form->ProfileView1->SaveReportDialog1 = [&](QWidget*, const QString&, const QString&) { return pdf; };
    f.form->ProfileView1->ReportFieldsDialog1 = [&](QWidget*, ReportFields& fields) {
      offered << fields;
      return false;
    };
    UseContextMenu(*f.form->ProfileView1, kSaveReportEntry);
    UseContextMenu(*f.form->ProfileView1, kPrintEntry);
    // Saving and printing both ask for the fields first: one question for the first report and one
    // for each of the two cancelled ones.
    QCOMPARE(offered.size(), 3);
    // Both later questions start from the first answers, the one before saving at index 1 and the
    // one before printing at index 2.
    QCOMPARE(offered[1].project, std::string("某某水库工程"));
    QCOMPARE(offered[2].datum, std::string("1985国家高程基准"));
    QVERIFY(!QFile::exists(pdf));
    // Another folder has its own.
    QCOMPARE(RememberedReportFields(f.settings.path()), ReportFields{});
    // The fields are kept under the folder of the profile, and the cancelled questions left them
    // as they were.
    QCOMPARE(RememberedReportFields(f.folder.path()).project, std::string("某某水库工程"));
  }

  void aFailedExportGoesToTheErrorReport() {
    MainWindowFixture f;
    ComputeProfile(f);
    // The parent folder does not exist, so the dialog's answer is accepted but the file cannot be
    // created. The failure thus comes at the writing step.
    const QString path = f.Path("no-such-folder/r.pdf");
    f.form->ProfileView1->SaveReportDialog1 = [&](QWidget*, const QString&, const QString&) { return path; };
    UseContextMenu(*f.form->ProfileView1, kSaveReportEntry);
    QCOMPARE(f.TakeErrors(), QStringList({"计算书文件 " + path + " 无法写入."}));
  }
};

QUELVAR_UI_TEST(ProfileReportTest)

}  // namespace quelvar

#include "profile_report_test.moc"
