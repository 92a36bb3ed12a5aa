// The loaded profile's warnings: under the profile view's caption and in the slope box's tooltip,
// following each load and the unit box, blocking nothing.
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include "tests/ui/main_window_fixture.h"
#include "tests/ui/ui_test_registry.h"

namespace quelvar {

using test::Lines;
using test::MainWindowFixture;

namespace {

const QString kHeading = QStringLiteral("数据检查（仅供参考，不影响计算）：");
const QString kOneNumber = QStringLiteral("文件第 2 行只有一个数，其高程取自下一行");
const QString kLooksLikeKm =
    QStringLiteral("起点距像是以公里计的：按米计，河长不到 50 米，比降却超过 500‰（起点距的单位应为公里？）");

QImage Rendered(const ProfileView& view, bool withWarnings) {
  QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  view.Render(painter, view.rect(), withWarnings);
  return image;
}

}  // namespace

class MainWindowWarningsTest : public QObject {
  Q_OBJECT
 private slots:
  void theLoadsWarningsShowUnderTheCaptionAndAsTheSlopesTooltip() {
    MainWindowFixture f;
    f.Open("p.txt", Lines({"0 100", "1.5", "101.75", "3.2 103.875"}));
    QCOMPARE(f.form->Warnings(), QStringList{kOneNumber});
    QCOMPARE(f.form->ProfileView1->WarningLines(), QStringList{kOneNumber});
    QCOMPARE(f.form->Edit3->toolTip(), kHeading + "\n" + kOneNumber);
    // The unit check follows the unit box, both ways.
    f.form->ComboBox1->setCurrentIndex(1);
    QCOMPARE(f.form->Warnings(), (QStringList{kOneNumber, kLooksLikeKm}));
    QCOMPARE(f.form->Edit3->toolTip(), kHeading + "\n" + kOneNumber + "\n" + kLooksLikeKm);
    f.form->ComboBox1->setCurrentIndex(0);
    QCOMPARE(f.form->ProfileView1->Warnings(), QStringList{kOneNumber});
    // Nothing is blocked.
    QVERIFY(f.form->Button1->isEnabled());
    QTest::mouseClick(f.form->Button1, Qt::LeftButton);
    QCOMPARE(f.form->Edit3->text(), QStringLiteral("1.1902(‰)"));
    QCOMPARE(f.form->ProfileView1->Warnings(), QStringList{kOneNumber});  // a calculation keeps them
  }

  void eachLoadReplacesThemAndAFailedOneClearsThem() {
    MainWindowFixture f;
    f.Open("p.txt", Lines({"0 100", "1.5", "101.75", "3.2 103.875"}));
    f.Open("clean.txt", Lines({"0 100", "1.5 101.75", "3.2 103.875"}));
    QCOMPARE(f.form->Warnings(), QStringList());
    QCOMPARE(f.form->Edit3->toolTip(), QString());
    f.Open("p.txt", Lines({"0 100", "1.5", "101.75", "3.2 103.875"}));
    f.Open("bad.txt", Lines({"0 100", "1.5", "101.75", "3,2 103.875"}));
    QCOMPARE(f.TakeErrors(), QStringList{"Invalid numeric input."});
    QCOMPARE(f.form->Warnings(), QStringList());
    QCOMPARE(f.form->ProfileView1->Warnings(), QStringList());
    QCOMPARE(f.form->Edit3->toolTip(), QString());
  }

  // Under the caption only the first lines and how many more there are; the tooltip has them all.
  void aLongListShowsItsFirstLinesAndHowManyMore() {
    MainWindowFixture f;
    f.Open("p.txt", Lines({"1 110", "0.555 100", "2", "100.0001", "3 105"}));
    const QStringList all = f.form->Warnings();
    QCOMPARE(all.size(), 6);  // every check but the unit one
    QCOMPARE(f.form->ProfileView1->WarningLines(),
             (QStringList{all[0], all[1], QStringLiteral("另有 4 条，见“比降”框的提示")}));
    QCOMPARE(f.form->Edit3->toolTip(), kHeading + "\n" + all.join('\n'));
  }

  // The picture is what it was where there are no warnings, and an exported one leaves them out.
  void thePictureChangesOnlyWhereThereAreWarnings() {
    MainWindowFixture f;
    f.form->resize(900, 560);
    f.Open("p.txt", Lines({"0 100", "1.5", "101.75", "3.2 103.875"}));
    const ProfileView& view = *f.form->ProfileView1;
    QVERIFY(Rendered(view, true) != Rendered(view, false));
    f.Open("clean.txt", Lines({"0 100", "1.5 101.75", "3.2 103.875"}));
    QCOMPARE(Rendered(view, true), Rendered(view, false));
  }
};

QUELVAR_UI_TEST(MainWindowWarningsTest)

}  // namespace quelvar

#include "main_window_warnings_test.moc"
