#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/profile_origin.h"
#include "tests/ui/main_window_fixture.h"
#include "tests/ui/ui_test_registry.h"

namespace quelvar {

using test::FiveNodes;
using test::Lines;
using test::MainWindowFixture;

namespace {

// A DEM profile of 506 m: read in km it would be 506 km long.
const QByteArray kMetres = Lines({"0  100", "250  100.75", "506  101.518"});

std::string SystemPath(const MainWindowFixture& f, const QString& name) {
  return QFile::encodeName(f.Path(name)).toStdString();
}

// A side file naming the unit, written for the node file as it is.
void WriteOrigin(const MainWindowFixture& f, const QString& name, bool metres) {
  ProfileOrigin origin;
  origin.metres = metres;
  origin.source = "dem";
  origin.dem = "/data/dem.tif";
  WriteProfileOrigin(SystemPath(f, name), origin);
}

}  // namespace

// The unit box follows the side file beside the node file; a save from the grid keeps it, as edited.
class MainWindowOriginTest : public QObject {
  Q_OBJECT
 private slots:
  void theUnitBoxTakesTheSideFilesUnitAtEachLoad() {
    MainWindowFixture f;
    f.WriteFile("dem.txt", kMetres);
    WriteOrigin(f, "dem.txt", true);
    f.TypeFileName("dem.txt");
    QCOMPARE(f.form->ComboBox1->currentIndex(), 1);  // 米
    QTest::mouseClick(f.form->Button1, Qt::LeftButton);
    QCOMPARE(f.form->Edit2->text(), QStringLiteral(" 0.506(km)"));
    QCOMPARE(f.form->Edit3->text(), QStringLiteral("3.0000(‰)"));
    QVERIFY(f.form->Warnings().isEmpty());

    // A file without one leaves the box as it is; one naming km chooses 公里.
    f.Open("plain.txt", FiveNodes());
    QCOMPARE(f.form->ComboBox1->currentIndex(), 1);
    f.WriteFile("km.txt", FiveNodes());
    WriteOrigin(f, "km.txt", false);
    f.TypeFileName("km.txt");
    QCOMPARE(f.form->ComboBox1->currentIndex(), 0);
  }

  void aSideFileInDoubtIsAWarningAndNotTaken() {
    MainWindowFixture f;
    f.WriteFile("dem.txt", kMetres);
    WriteOrigin(f, "dem.txt", true);
    f.WriteFile("dem.txt", kMetres + "510  101.6\r\n");  // changed by another program since
    f.TypeFileName("dem.txt");
    QCOMPARE(f.form->ComboBox1->currentIndex(), 0);
    QCOMPARE(f.form->Warnings(),
             QStringList{QStringLiteral("说明文件 %1.quelvar 记载起点距以米计，但数据文件此后已被改动，"
                                        "未采用其单位：请核对河长的单位")
                             .arg(f.Path("dem.txt"))});

    f.WriteFile("dem.txt.quelvar", "quelvar-origin 1\nunit=metre\n");
    f.TypeFileName("plain.txt");
    f.TypeFileName("dem.txt");
    QCOMPARE(
        f.form->Warnings(),
        QStringList{QStringLiteral("说明文件 %1.quelvar 无法识别，未采用其内容").arg(f.Path("dem.txt"))});
  }

  void aSaveFromTheGridKeepsTheSideFileAsEdited() {
    MainWindowFixture f;
    f.WriteFile("dem.txt", kMetres);
    WriteOrigin(f, "dem.txt", true);
    f.TypeFileName("dem.txt");
    f.form->ComboBox1->setCurrentIndex(0);  // looked at in km: the side file's unit stays
    f.ClickCell(2, 3);
    f.TypeInGrid("101.6");
    QTest::mouseClick(f.form->Button1, Qt::LeftButton);  // leaves the grid: saved and loaded again
    const OriginRead read = ReadProfileOrigin(SystemPath(f, "dem.txt"));
    QCOMPARE(read.state, OriginState::kFound);  // it describes the saved bytes
    QCOMPARE(read.origin.metres, std::optional<bool>(true));
    QCOMPARE(read.origin.source, std::string("dem"));
    QCOMPARE(read.origin.dem, std::string("/data/dem.tif"));
    QCOMPARE(read.origin.edited.size(), std::size_t{20});
    QCOMPARE(f.form->ComboBox1->currentIndex(), 1);  // the reload took it again
  }
};

QUELVAR_UI_TEST(MainWindowOriginTest)

}  // namespace quelvar

#include "main_window_origin_test.moc"
