#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "tests/ui/main_window_fixture.h"
#include "tests/ui/ui_test_registry.h"

namespace quelvar {

using test::MainWindowFixture;

namespace {

// Every designed control's place, as a list of "name x,y wxh" (the grid's height given apart).
QStringList Places(const TForm1& form) {
  const std::pair<const QWidget*, const char*> controls[] = {
      {form.Label1, "Label1"},       {form.jdxh, "jdxh"},       {form.Label6, "Label6"},
      {form.Edit1, "Edit1"},         {form.Button3, "Button3"}, {form.Label5, "Label5"},
      {form.ComboBox1, "ComboBox1"}, {form.Bevel1, "Bevel1"},   {form.Label3, "Label3"},
      {form.Label4, "Label4"},       {form.Edit2, "Edit2"},     {form.Label2, "Label2"},
      {form.Edit3, "Edit3"},         {form.Button1, "Button1"}, {form.Button2, "Button2"}};
  QStringList places;
  for (const auto& [widget, name] : controls) {
    const QRect r = widget->geometry();
    places << QStringLiteral("%1 %2,%3 %4x%5").arg(name).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
  }
  return places;
}

const QStringList kDesigned = {"Label1 30,8 132x12",     "jdxh 12,24 159x99",    "Label6 184,24 72x12",
                               "Edit1 182,40 265x20",    "Button3 454,40 57x19", "Label5 324,20 60x12",
                               "ComboBox1 396,16 51x20", "Bevel1 182,72 265x50", "Label3 190,68 48x12",
                               "Label4 188,92 24x12",    "Edit2 216,88 99x20",   "Label2 324,92 24x12",
                               "Edit3 352,88 87x20",     "Button1 454,72 57x19", "Button2 454,102 57x19"};

// The designed places with the grid this tall.
QStringList DesignedWithGridHeight(int height) {
  QStringList places = kDesigned;
  places[1] = QStringLiteral("jdxh 12,24 159x%1").arg(height);
  return places;
}

QByteArray Nodes(int n) {
  QByteArray bytes;
  for (int i = 0; i < n; ++i) bytes += QByteArray::number(i) + " " + QByteArray::number(100 + i) + "\r\n";
  return bytes;
}

}  // namespace

// The window beyond its designed size: the grid grows downward by whole rows, the profile view takes
// the space right of it and below or beside the controls, and nothing moves at the designed size.
class MainWindowGrowthTest : public QObject {
  Q_OBJECT
 private slots:
  void everyControlKeepsItsPlaceAndTheGridGrowsOnlyByWholeRows_data() {
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<int>("gridHeight");
    QTest::addColumn<int>("rowsShown");
    QTest::addColumn<QRect>("view");  // null: hidden
    // clang-format off
    QTest::newRow("designed size") << QSize(524, 140) << QSize(524, 140) << 99 << 4 << QRect();
    QTest::newRow("asked smaller: stays designed") << QSize(300, 100) << QSize(524, 140) << 99 << 4 << QRect();
    QTest::newRow("wider only: the view at the right")
        << QSize(1200, 140) << QSize(1200, 140) << 99 << 4 << QRect(532, 4, 660, 128);
    QTest::newRow("taller by less than a row") << QSize(524, 156) << QSize(524, 156) << 99 << 4 << QRect();
    QTest::newRow("taller by a row") << QSize(524, 157) << QSize(524, 157) << 116 << 5 << QRect();
    QTest::newRow("1200 x 800: the view right of the grid, below the controls")
        << QSize(1200, 800) << QSize(1200, 800) << 745 << 42 << QRect(182, 144, 1010, 648);
    QTest::newRow("taller, narrow: the view below the controls")
        << QSize(524, 600) << QSize(524, 600) << 558 << 31 << QRect(182, 144, 334, 448);
    // clang-format on
  }
  void everyControlKeepsItsPlaceAndTheGridGrowsOnlyByWholeRows() {
    QFETCH(QSize, asked);
    QFETCH(QSize, client);
    QFETCH(int, gridHeight);
    QFETCH(int, rowsShown);
    QFETCH(QRect, view);
    MainWindowFixture f;
    f.form->resize(asked);
    QCOMPARE(f.form->size(), client);
    QCOMPARE(Places(*f.form), DesignedWithGridHeight(gridHeight));
    QCOMPARE(f.Grid()->PageRows(), rowsShown);
    QCOMPARE(f.form->ProfileView1->isVisible(), !view.isNull());
    if (!view.isNull()) QCOMPARE(f.form->ProfileView1->geometry(), view);
  }

  // A 300-node profile in the enlarged grid: more rows in view, Page Down moves by them, and the
  // current row stays in view when the window shrinks back.
  void aLargeProfileShowsInTheGrownGrid() {
    MainWindowFixture f;
    f.Open("long.txt", Nodes(300));
    f.form->resize(1200, 800);
    f.ClickCell(1, 1);
    f.PressInGrid(Qt::Key_PageDown);
    QCOMPARE(f.Grid()->Row(), 43);
    QCOMPARE(f.Grid()->TopRow(), 43);
    f.PressInGrid(Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(f.Grid()->Row(), 300);
    QCOMPARE(f.Grid()->TopRow(), 259);  // the last 42 rows
    f.form->resize(TForm1::kClientWidth, TForm1::kClientHeight);
    QCOMPARE(Places(*f.form), kDesigned);
    QCOMPARE(f.Grid()->TopRow(), 297);
    QVERIFY(f.Grid()->Editor()->geometry().bottom() < f.Grid()->viewport()->height());
    f.form->resize(1200, 800);  // the view fills with rows again, up to the last
    QCOMPARE(f.Grid()->TopRow(), 259);
    QCOMPARE(f.Grid()->Row(), 300);
  }

  // The window manager's maximise has no button, but the window follows it, and comes back.
  void aMaximisedWindowLaysOutAsAResizedOne() {
    MainWindowFixture f;
    QVERIFY(!f.form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    f.form->showMaximized();
    QTRY_VERIFY(f.form->windowState().testFlag(Qt::WindowMaximized));
    QTRY_COMPARE(f.form->frameGeometry().size(), f.form->screen()->availableGeometry().size());
    const int moreRows = (f.form->height() - TForm1::kClientHeight) / 17;
    QVERIFY(moreRows > 0);
    QCOMPARE(Places(*f.form), DesignedWithGridHeight(99 + 17 * moreRows));
    QVERIFY(f.form->ProfileView1->isVisible());
    f.form->showNormal();
    QTRY_COMPARE(f.form->size(), QSize(TForm1::kClientWidth, TForm1::kClientHeight));
    QCOMPARE(Places(*f.form), kDesigned);
  }
};

QUELVAR_UI_TEST(MainWindowGrowthTest)

}  // namespace quelvar

#include "main_window_growth_test.moc"
