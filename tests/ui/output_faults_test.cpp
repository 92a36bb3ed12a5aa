// Every file the programs write, written with a failing system call at each step it makes: the node
// file, the picture as PNG and SVG, the report from the window (saved and printed to a file) and
// through the report module's entry point, the calculator's --import, --from-dem's node file and
// --from-outlet's GeoPackage (made by GDAL in memory, written by the core's writer). Each
// output is written whole, or fails, says so, and leaves the old file byte for byte (or no file) and
// nothing else in the folder. The core's calls go through tests/core/save_faults.cpp; Qt's own never
// reach the disk here, as it renders in memory.
#include <ogr_spatialref.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTest>
#include <cerrno>
#include <functional>
#include <map>
#include <sstream>

#include "cli/calculator.h"
#include "cli/modules/report_module.h"
#include "cli/node_file_output.h"
#include "core/file_errors.h"
#include "core/node_file.h"
#include "core/report_document.h"
#include "core/row_table.h"
#include "geo/dem_profile.h"
#include "geo/outlet_package.h"
#include "geo/profile_file.h"
#include "tests/core/save_faults.h"
#include "tests/ui/main_window_fixture.h"
#include "tests/ui/ui_test_registry.h"
#include "ui/error_report.h"
#include "ui/profile_export.h"
#include "ui/profile_report.h"

namespace quelvar {

using test::Call;
using test::MainWindowFixture;

namespace {

const QByteArray kOld = "the old file's bytes\r\n";

// What one write came to: "" when it succeeded, else what the program said of its failure.
using Output = std::function<QString(MainWindowFixture& f, const QString& path)>;

QString FailureOf(const std::function<void()>& write) {
  try {
    write();
  } catch (const std::exception& failure) {
    return FromGb2312(WindowMessage(failure));
  }
  return {};
}

QString NodeFile(MainWindowFixture&, const QString& path) {
  RowTable rows;
  rows.SetCell(1, 1, "0");
  rows.SetCell(2, 1, "100");
  rows.SetCell(1, 2, "1.5");
  rows.SetCell(2, 2, "101.75");
  return FailureOf([&] { SaveNodeFile(QFile::encodeName(path).toStdString(), rows, 2); });
}

// --from-dem's node file of one line.
QString DemNodeFile(MainWindowFixture&, const QString& path) {
  geo::DemProfile profile;
  profile.nodes = {{0, 0, 110, {}}, {100, 10000, 116.8, {}}, {200, 20000, 123.6, {}}};
  return FailureOf([&] {
    WriteNodeFileFor(QFile::encodeName(path).toStdString(), geo::ProfileFileText(profile), true,
                     "lines.gpkg: layer creek, feature 0");
  });
}

// --from-outlet's GeoPackage of one outlet: a new one as without --overwrite, an old one replaced.
QString Package(MainWindowFixture&, const QString& path) {
  OGRSpatialReference crs;
  crs.importFromEPSG(32650);
  geo::OutletPackage package;
  package.name = "bridge";
  package.given = {500010, 4400010};
  package.snapped = {500015, 4400015};
  package.snappedMetres = 7.07;
  package.outline = {{{500000, 4400000}, {500030, 4400000}, {500030, 4400060}, {500000, 4400000}}};
  package.areaKm2 = 0.0009;
  package.cells = 1;
  package.path = {{500015, 4400015}, {500015, 4400045}};
  package.pathMetres = 30;
  return FailureOf([&] {
    const std::string file = QFile::encodeName(path).toStdString();
    geo::PackageWriter writer(file, geo::PackageTemplate(crs), package, QFile::exists(path));
    writer.Commit();
  });
}

QString Png(MainWindowFixture& f, const QString& path) {
  return FailureOf([&] { SaveProfilePicture(*f.form->ProfileView1, PictureFormat::kPng, path); });
}

QString Svg(MainWindowFixture& f, const QString& path) {
  return FailureOf([&] { SaveProfilePicture(*f.form->ProfileView1, PictureFormat::kSvg, path); });
}

QString WindowReport(MainWindowFixture& f, const QString& path) {
  return FailureOf([&] { SaveProfileReport(*f.form->ProfileView1, path); });
}

QString PrintedToAFile(MainWindowFixture& f, const QString& path) {
  f.form->ProfileView1->PrintDialog1 = [&](QWidget*, QPrinter& printer) {
    printer.setOutputFileName(path);
    return true;
  };
  return FailureOf([&] { PrintProfileReport(*f.form->ProfileView1); });
}

// --report's writing: the module the calculator loads, here linked in; an .odt is written by its own
// format.
QString ModuleReport(MainWindowFixture& f, const QString& path) {
  ReportDocument document;
  const QString loadFailure = FailureOf([&] {
    document.profiles.push_back(LoadReportProfile(QFile::encodeName(f.Path("p.txt")).toStdString(), false));
  });
  if (!loadFailure.isEmpty()) return loadFailure;  // the calculator's part, before the module's
  const ReportFormat format = path.endsWith(".odt") ? ReportFormat::kOpenDocument : ReportFormat::kPdf;
  try {  // the message as the calculator prints it
    quelvar_report_module_v2()->Write(document, QFile::encodeName(path).toStdString(), format);
  } catch (const Failure& failure) {
    return QString::fromUtf8(failure.what());
  }
  return {};
}

QString Import(MainWindowFixture& f, const QString& path) {
  std::ostringstream out, err;
  const int status = RunCalculator({"--import", "--force", QFile::encodeName(f.Path("t.csv")).toStdString(),
                                    "--out", QFile::encodeName(path).toStdString()},
                                   out, err);
  return status == 0 ? QString()
                     : "exit status " + QString::number(status) + ": " + QString::fromStdString(err.str());
}

struct NamedOutput {
  const char* name;
  Output write;
  const char* file = "out.file";  // the name written: a report's kind is told by it
};
const NamedOutput kOutputs[] = {{"node file", NodeFile},
                                {"PNG", Png},
                                {"SVG", Svg},
                                {"report from the window", WindowReport},
                                {"report from the window as .odt", WindowReport, "out.odt"},
                                {"report printed to a file", PrintedToAFile},
                                {"report module", ModuleReport},
                                {"report module as .odt", ModuleReport, "out.odt"},
                                {"--import", Import},
                                {"--from-dem", DemNodeFile},
                                {"--from-outlet's GeoPackage", Package, "out.gpkg"}};

// A window enlarged so that the profile view shows, with a computed profile in it, and a table.
void ShowComputedProfile(MainWindowFixture& f) {
  f.form->resize(900, 560);
  f.WriteFile("p.txt", "0 100\r\n1.5 101.75\r\n3.2 103.875\r\n");
  f.WriteFile("t.csv", "distance;elevation\r\n0;100\r\n1,5;101,75\r\n");  // --import's table
  f.form->Edit1->setText(f.Path("p.txt"));
  QTest::mouseClick(f.form->Button1, Qt::LeftButton);
  QVERIFY(f.form->ProfileView1->HasResult());
}

// The errors each call fails with: writes as on a full disk, the rest as a failing disk.
int ErrorFor(Call call) { return call == Call::kWrite || call == Call::kPwrite ? ENOSPC : EIO; }

QStringList Entries(const MainWindowFixture& f) {
  return QDir(f.folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

}  // namespace

class OutputFaultsTest : public QObject {
  Q_OBJECT
 private slots:
  void eachOutputIsWrittenWholeOrLeavesTheOldFile_data() {
    QTest::addColumn<int>("output");      // in kOutputs
    QTest::addColumn<bool>("replacing");  // an old file is there
    for (int i = 0; i < static_cast<int>(std::size(kOutputs)); ++i) {
      QTest::addRow("%s over an old file", kOutputs[i].name) << i << true;
      QTest::addRow("%s as a new file", kOutputs[i].name) << i << false;
    }
  }
  void eachOutputIsWrittenWholeOrLeavesTheOldFile() {
    QFETCH(int, output);
    QFETCH(bool, replacing);
    const Output& write = kOutputs[output].write;
    const QString name = kOutputs[output].file;
    MainWindowFixture f;
    ShowComputedProfile(f);
    const QString path = f.Path(name);
    const QString side = path + ".quelvar";  // the unit's side file a node file of --import has
    const auto reset = [&] {
      QFile::remove(path);
      QFile::remove(side);
      if (replacing) f.WriteFile(name, kOld);
    };

    reset();
    const QStringList entries = Entries(f);
    test::StartCalls();
    QCOMPARE(write(f, path), QString());
    const std::vector<Call> calls = test::StopCalls();
    const QByteArray written = f.ReadFile(name);
    QVERIFY(written != kOld && !written.isEmpty());
    QStringList withOutput = entries;
    if (!replacing) withOutput << name;
    QStringList withoutSide = withOutput;
    if (QFile::exists(side)) withOutput << QFileInfo(side).fileName();
    withOutput.sort();
    withoutSide.sort();
    QCOMPARE(Entries(f), withOutput);

    std::map<Call, int> seen;
    int failed = 0;
    bool inPlace = false;  // the new content renamed or linked into place
    for (const Call call : calls) {
      const int nth = ++seen[call];
      // After that the folder's fsync (reported: the new content whole in place but not surely on
      // disk), or the side file's writing (reported: the node file is whole, the side file not there).
      const bool afterOutput = inPlace;
      const bool notDurable = afterOutput && call == Call::kFsync;
      inPlace = inPlace || call == Call::kRenameat || call == Call::kRenameat2 || call == Call::kLinkat;
      const int error = ErrorFor(call);
      const QString step = QString("%1 #%2").arg(test::NameOf(call)).arg(nth);
      reset();
      test::StartCalls({call, nth, error});
      const QString failure = write(f, path);
      test::StopCalls();
      const QByteArray now = f.ReadFile(name);
      const QString message = QString::fromStdString(FileErrorMessage(error, path.toStdString()));
      if (failure.isEmpty() || afterOutput) {  // a step only tried; a report holds its time, its size tells
        QVERIFY2(!notDurable || failure.contains(message), qPrintable(step + ": reported as " + failure));
        QVERIFY2(failure.isEmpty() || failure.contains(message), qPrintable(step + ": " + failure));
        QVERIFY2(now.size() == written.size() && now != kOld, qPrintable(step + ": written, but not whole"));
        QVERIFY2(Entries(f) == withOutput || (!failure.isEmpty() && Entries(f) == withoutSide),
                 qPrintable(step + ": left behind " + Entries(f).join(' ')));
        failed += failure.isEmpty() ? 0 : 1;
        continue;
      }
      ++failed;
      QVERIFY2(failure.contains(message), qPrintable(step + ": " + failure));
      QVERIFY2(!failure.startsWith("exit status") || failure.startsWith("exit status 1: "),
               qPrintable(failure));
      QVERIFY2(now == (replacing ? kOld : QByteArray("(missing)")), qPrintable(step));
      QVERIFY2(Entries(f) == entries, qPrintable(step + ": left behind " + Entries(f).join(' ')));
    }
    QVERIFY2(failed > 0, "no fault reached it: the output does not go through the core's writer");
  }

  // The window's message says why: a full disk, a full quota, a failing disk, each in Chinese beside
  // the file's message.
  void theWindowSaysWhyAFileCannotBeWritten_data() {
    QTest::addColumn<int>("output");  // in kOutputs
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("why");
    for (const int output : {1, 2, 3}) {  // PNG, SVG, the report from the window
      const QString text = output == 3 ? "计算书文件 %1 无法写入：%2" : "图片文件 %1 无法写入：%2";
      QTest::addRow("%s, a full disk", kOutputs[output].name)
          << output << text << ENOSPC << "磁盘已满（I/O error 112）";
      QTest::addRow("%s, a full quota", kOutputs[output].name)
          << output << text << EDQUOT
          << "超出磁盘配额（" + QString::fromStdString(FileErrorMessage(EDQUOT, "")) + "）";
    }
  }
  void theWindowSaysWhyAFileCannotBeWritten() {
    QFETCH(int, output);
    QFETCH(QString, text);
    QFETCH(int, error);
    QFETCH(QString, why);
    MainWindowFixture f;
    ShowComputedProfile(f);
    const QString path = f.Path("out.file");
    test::StartCalls({Call::kWrite, 1, error, true});
    const QString failure = kOutputs[output].write(f, path);
    test::StopCalls();
    QCOMPARE(failure, text.arg(path, why));
  }
};

QUELVAR_UI_TEST(OutputFaultsTest)

}  // namespace quelvar

#include "output_faults_test.moc"
