/*
 * Compares the main window, as it stands right after the fixture shows it, with literal pixel
 * positions, captions, fonts and states. The data-driven tests name controls by strings: a local
 * table turns a name into its widget, and ComponentOf goes the other way, from the focused widget
 * to a name. Nothing here resizes the window. The positions are also listed in the growth test, so
 * a moved control has to be changed in both places.
 */
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "tests/ui/main_window_fixture.h"
#include "tests/ui/ui_test_registry.h"

namespace quelvar {

using test::Lines;
using test::MainWindowFixture;

namespace {

// The component a focused widget belongs to (the grid's editor is the grid, the unit box's line
// editor the unit box), by its designer name.
QString ComponentOf(const TForm1& form, const QWidget* focused) {
  const std::pair<const QWidget*, const char*> components[] = {
      {form.Edit1, "Edit1"},     {form.Edit2, "Edit2"},     {form.Edit3, "Edit3"},
      {form.Button1, "Button1"}, {form.Button2, "Button2"}, {form.ComboBox1, "ComboBox1"},
      {form.Button3, "Button3"}, {form.jdxh, "jdxh"}};
  // isAncestorOf is false for the widget itself, so the direct comparison is needed for plain
  // controls, and the ancestor test for inner editors.
  for (const auto& [widget, name] : components) {
    if (focused == widget || widget->isAncestorOf(focused)) return name;
  }
  // Focus on an unlisted widget yields its class name, so a failed tab order comparison still
  // shows where the focus went.
  return focused ? focused->metaObject()->className() : QStringLiteral("nothing");
}

// Whether text drawn in font fits the width on one line (the heights are the design's: 12 pixels
// for a 12-pixel font, which the fallback face's line spacing exceeds by blank pixels only).
bool FitsIn(const QFont& font, const QString& text, int width) {
  // Measures the drawn pixels, not the advance of the text; an empty caption has width 0 and fits.
  return QFontMetrics(font).boundingRect(text).width() <= width;
}

void CheckControlFont(const QWidget* widget, const QString& caption) {
  QCOMPARE(widget->font().pixelSize(), 12);
  const QFontMetrics metrics(widget->font());
  // The unit characters are added so that a control with an empty caption, such as Edit1, is still
  // checked for Chinese glyphs.
  for (const QChar c : caption + QStringLiteral("公里米"))
    QVERIFY2(metrics.inFont(c), qPrintable(QString(c) + " in " + QFontInfo(widget->font()).family()));
  QCOMPARE(widget->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::black));
  // Disabled, it looks disabled: the style's grey, not the design's black.
  const QPalette plain = QApplication::palette(widget);
  for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
    QCOMPARE(widget->palette().color(QPalette::Disabled, role), plain.color(QPalette::Disabled, role));
  }
}

}  // namespace

// The window as designed: its frame, every component's place, caption, font and state at start, the
// tab order, and the grid's captions and row numbers.
class MainWindowLayoutTest : public QObject {
  Q_OBJECT
 private slots:
  void windowIsTheDesignedSizeCentredWithoutMaximiseButton() {
    MainWindowFixture f;
    QCOMPARE(f.form->windowTitle(), QStringLiteral("Quelvar"));
    QCOMPARE(f.form->size(), QSize(TForm1::kClientWidth, TForm1::kClientHeight));
    // The starting size is also the minimum: the window can grow but not shrink below the design.
    QCOMPARE(f.form->minimumSize(), f.form->size());
    QVERIFY(f.form->maximumWidth() > 2000 && f.form->maximumHeight() > 2000);  // sizeable
    const Qt::WindowFlags flags = f.form->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    // The whole frame is centred, title bar included, within the part of the screen that panels
    // leave free.
    QCOMPARE(f.form->frameGeometry().center(), f.form->screen()->availableGeometry().center());
    // The form's font is 11 pixels while CheckControlFont expects 12, so the controls cannot
    // simply inherit it.
    QCOMPARE(f.form->font().pixelSize(), 11);
  }

  // The caption column holds whatever text the control shows: label or button text, edit content,
  // or the unit box's current item. Bevel1 and the grid have no such text and are checked in the
  // tests below.
  void componentsSitWhereDesignedWithTheirCaptionsAndFonts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    // Eleven characters of 12 pixels fill the 132 pixels exactly, so a longer caption or a wider
    // font would be reported as clipped.
    QTest::newRow("Label1") << "Label1" << QRect(30, 8, 132, 12) << "汇流河槽纵断面节点数据";
    QTest::newRow("Label6") << "Label6" << QRect(184, 24, 72, 12) << "数据文件名：";
    QTest::newRow("Edit1") << "Edit1" << QRect(182, 40, 265, 20) << "";
    QTest::newRow("Button3") << "Button3" << QRect(454, 40, 57, 19) << "浏览查找";
    QTest::newRow("Label5") << "Label5" << QRect(324, 20, 60, 12) << "河长的单位";
    QTest::newRow("ComboBox1") << "ComboBox1" << QRect(396, 16, 51, 20) << "公里";
    QTest::newRow("Label3") << "Label3" << QRect(190, 68, 48, 12) << "计算成果";
    QTest::newRow("Label4") << "Label4" << QRect(188, 92, 24, 12) << "河长";
    QTest::newRow("Edit2") << "Edit2" << QRect(216, 88, 99, 20) << "";
    QTest::newRow("Label2") << "Label2" << QRect(324, 92, 24, 12) << "比降";
    QTest::newRow("Edit3") << "Edit3" << QRect(352, 88, 87, 20) << "";
    QTest::newRow("Button1") << "Button1" << QRect(454, 72, 57, 19) << "计算";
    QTest::newRow("Button2") << "Button2" << QRect(454, 102, 57, 19) << "退出";
  }
  void componentsSitWhereDesignedWithTheirCaptionsAndFonts() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    MainWindowFixture f;
    const TForm1& form = *f.form;
    const std::pair<QWidget*, const char*> all[] = {
        {form.Label1, "Label1"},   {form.Label6, "Label6"}, {form.Edit1, "Edit1"},
        {form.Button3, "Button3"}, {form.Label5, "Label5"}, {form.ComboBox1, "ComboBox1"},
        {form.Label3, "Label3"},   {form.Label4, "Label4"}, {form.Edit2, "Edit2"},
        {form.Label2, "Label2"},   {form.Edit3, "Edit3"},   {form.Button1, "Button1"},
        {form.Button2, "Button2"}};
    QWidget* widget = nullptr;
    for (const auto& [w, n] : all) {
      if (name == n) widget = w;
    }
    // A name missing from the table above leaves the pointer null, and the test must stop here
    // before using it.
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), geometry);
    QVERIFY(widget->isVisible());
    CheckControlFont(widget, caption);
    QString shown;
    // None of these four classes derives from another, so at most one cast succeeds. A control of
    // a further class would leave the text empty and need its own line.
    if (auto* label = qobject_cast<QLabel*>(widget)) shown = label->text();
    if (auto* button = qobject_cast<QPushButton*>(widget)) shown = button->text();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) shown = edit->text();
    if (auto* box = qobject_cast<QComboBox*>(widget)) shown = box->currentText();
    QCOMPARE(shown, caption);
    // A button loses 8 pixels to its border: Button3 has 57 - 8 = 49 left for four characters of
    // about 12 pixels, 48 in all.
    const int room = qobject_cast<QPushButton*>(widget) ? geometry.width() - 8 : geometry.width();
    QVERIFY2(FitsIn(widget->font(), caption, room), qPrintable(caption + " is clipped"));
  }

  void componentsStartAsDesigned() {
    MainWindowFixture f;
    const TForm1& form = *f.form;
    // The tab order test relies on this start, as its first expected stop is the one after Edit1.
    QVERIFY(form.Edit1->hasFocus());
    QVERIFY(!form.Edit1->isReadOnly());
    QVERIFY(form.Edit2->isReadOnly());
    QVERIFY(form.Edit3->isReadOnly());
    // With no profile loaded there is nothing to calculate or edit, so this button and the grid
    // start disabled.
    QVERIFY(!form.Button1->isEnabled());
    QVERIFY(form.Button2->isEnabled());
    QVERIFY(form.Button3->isEnabled());
    QVERIFY(!form.jdxh->isEnabled());
    QCOMPARE(form.Edit1->toolTip(), QStringLiteral("输入河长、高程节点数据文件名"));
    QCOMPARE(form.Button3->toolTip(), QStringLiteral("浏览查找河长、高程节点数据文件"));
    QVERIFY(form.ComboBox1->isEditable());
    QCOMPARE(form.ComboBox1->count(), 2);
    // The order of the items matters: the calculation tests pick 米 as row 1, and the import test
    // expects index 1 for metres.
    QCOMPARE(form.ComboBox1->itemText(0), QStringLiteral("公里"));
    QCOMPARE(form.ComboBox1->itemText(1), QStringLiteral("米"));
    QCOMPARE(form.ComboBox1->currentIndex(), 0);
    QCOMPARE(form.Bevel1->geometry(), QRect(182, 72, 265, 50));
    QCOMPARE(form.Bevel1->frameShape(), QFrame::Box);
    for (QPushButton* button : {form.Button1, form.Button2, form.Button3}) QVERIFY(!button->isDefault());
  }

  void gridHasItsDesignedColumnsRowsAndCaptions() {
    MainWindowFixture f;
    const StringGridWidget& grid = *f.Grid();
    QCOMPARE(grid.geometry(), QRect(12, 24, 159, 99));
    QCOMPARE(grid.ColCount(), 3);
    // One caption row and 200 rows for nodes.
    QCOMPARE(grid.RowCount(), 201);
    QCOMPARE(grid.ColWidth(0), 31);
    QCOMPARE(grid.ColWidth(1), 48);
    QCOMPARE(grid.ColWidth(2), 56);
    // The growth test adds 17 pixels of grid height for each further row, one more than this
    // height.
    QCOMPARE(grid.RowHeight(), 16);
    QCOMPARE(grid.font().pixelSize(), 11);
    QCOMPARE(grid.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Cells hold GB2312 bytes, which Column converts before comparing; the blanks are part of the
    // captions.
    QCOMPARE(f.Column(0, 0, 0), QStringList{" 序号"});
    QCOMPARE(FromGb2312(grid.Cell(1, 0)), QStringLiteral("   起点距  X"));
    QCOMPARE(FromGb2312(grid.Cell(2, 0)), QStringLiteral("   高  程  H"));
    QCOMPARE(f.Column(0, 1, 3), (QStringList{" 1", " 2", " 3"}));
    // Row numbers are already there for rows the grid does not have yet, up to 1000; row 1001 is
    // empty.
    QCOMPARE(f.Column(0, 999, 1001), (QStringList{" 999", " 1000", ""}));  // beyond the 201 rows too
    // Filling in captions and row numbers must not count as an edit of the profile.
    QVERIFY(!Modified);
  }

  void tabTravelsInTheDesignedOrderSkippingWhatIsDisabled_data() {
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QStringList>("order");
    // Seven presses go round all six enabled stops and back to Edit2, which shows that the order
    // closes into a circle.
    QTest::newRow("at start: calculate button and grid disabled")
        << false << QStringList{"Edit2", "Edit3", "Button2", "ComboBox1", "Button3", "Edit1", "Edit2"};
    // Button1 and the grid now take part. The second "jdxh" is a Tab that stayed in the grid, so
    // this row does not come round to Edit1.
    QTest::newRow("profile loaded: Tab ends in the grid, where it moves between cells")
        << true
        << QStringList{"Edit2", "Edit3", "Button1", "Button2", "ComboBox1", "Button3", "jdxh", "jdxh"};
  }
  void tabTravelsInTheDesignedOrderSkippingWhatIsDisabled() {
    QFETCH(bool, loaded);
    QFETCH(QStringList, order);
    MainWindowFixture f;
    if (loaded) {
      // Open types the name into Edit1, which leaves the focus where it is at start, so both rows
      // begin from the same control.
      f.Open("p.txt", Lines({"0 100", "1 101"}));
    }
    QStringList visited;
    for (qsizetype i = 0; i < order.size(); ++i) {
      // The focused widget is looked up anew for each press, because the Tab before has moved the
      // focus.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << ComponentOf(*f.form, QApplication::focusWidget());
    }
    QCOMPARE(visited, order);
    if (loaded) QCOMPARE(f.Grid()->Col(), 2);  // the second Tab in the grid moved to the next cell
  }
};

// The moc output is included at the end because a Q_OBJECT class defined in a .cpp file must be
// complete before its generated code.
QUELVAR_UI_TEST(MainWindowLayoutTest)

}  // namespace quelvar

#include "main_window_layout_test.moc"
