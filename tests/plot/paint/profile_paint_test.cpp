// The profile picture painted with Qt Gui alone: this test links no widgets, as a report would.
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

#include "plot/paint/profile_paint.h"
#include "plot/profile_plot.h"

namespace quelvar {
namespace {

const QColor kUntouched(0xff, 0x00, 0xff);

ProfileStyle Style() {
  ProfileStyle style;
  style.font.setPixelSize(12);
  return style;
}

QImage Painted(QSize size, const QRectF& area, const ProfilePlot& plot, const ProfileLabels& labels,
               const ProfileStyle& style = Style()) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(kUntouched);
  QPainter painter(&image);
  PaintProfile(painter, area, plot, labels, style);
  return image;
}

// Whether any pixel inside rect has the colour.
bool Shows(const QImage& image, const QRect& rect, const QColor& colour) {
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    for (int x = rect.left(); x <= rect.right(); ++x) {
      if (image.pixelColor(x, y) == colour) return true;
    }
  }
  return false;
}

}  // namespace

class ProfilePaintTest : public QObject {
  Q_OBJECT

 private slots:
  void isTheSamePictureWhereverTheAreaLies_data() {
    QTest::addColumn<bool>("nodes");
    QTest::addColumn<bool>("computed");
    QTest::addColumn<QSize>("size");
    QTest::newRow("hint") << false << false << QSize(400, 200);
    QTest::newRow("profile") << true << false << QSize(400, 200);
    QTest::newRow("computed") << true << true << QSize(500, 300);
    QTest::newRow("too small for a plot") << true << true << QSize(90, 60);
    QTest::newRow("with warnings") << true << true << QSize(500, 300);
  }
  // A page puts the picture anywhere on it: everything drawn follows the area, nothing lies beyond it.
  void isTheSamePictureWhereverTheAreaLies() {
    QFETCH(bool, nodes);
    QFETCH(bool, computed);
    QFETCH(QSize, size);
    const std::vector<PlotPoint> points =
        nodes ? std::vector<PlotPoint>{{0, 100}, {1.5, 101.75}, {3.2, 103.875}} : std::vector<PlotPoint>{};
    const ProfilePlot plot = MakeProfilePlot(points, computed ? std::optional(1.1902) : std::nullopt, false);
    ProfileLabels labels;
    if (computed) labels.result = ProfileLabels::Result{" 3.200(km)", "1.1902(‰)"};
    if (QByteArray(QTest::currentDataTag()) == "with warnings")
      labels.warnings = QStringList{"第 2 行只有一个数，其高程取自下一行", QString(200, QChar(0x6CB3))};

    const QImage alone = Painted(size, QRectF(QPointF(0, 0), size), plot, labels);
    const QRect placed(QPoint(37, 23), size);
    const QImage onPage = Painted(size + QSize(80, 60), placed, plot, labels);
    QCOMPARE(onPage.copy(placed), alone);
    // Beyond the area, only the frame's outer half-pixel may show.
    const QRect margin = placed.adjusted(-1, -1, 1, 1);
    for (int y = 0; y < onPage.height(); ++y) {
      for (int x = 0; x < onPage.width(); ++x) {
        if (!margin.contains(x, y)) QCOMPARE(onPage.pixelColor(x, y), kUntouched);
      }
    }
  }

  void drawsTheMeanSlopeLineOnlyAfterACalculation() {
    const std::vector<PlotPoint> nodes{{0, 100}, {1.5, 101.75}, {2.0, 101.2}, {3.2, 103.875}};
    const ProfileStyle style = Style();
    const QRect area(0, 0, 500, 300);
    const QImage before = Painted(area.size(), area, MakeProfilePlot(nodes, std::nullopt, false), {});
    const QImage after = Painted(area.size(), area, MakeProfilePlot(nodes, 1.1902, false), {});
    QVERIFY(Shows(before, area, style.profile));
    QVERIFY(!Shows(before, area, style.line));
    QVERIFY(Shows(after, area, style.line));
    QVERIFY(Shows(after, area, style.profile));
  }

  // The warnings stand under the caption, at the plot's upper right, each line cut to the room beside
  // the legend; without warnings the picture is what it was.
  void listsTheWarningsUnderTheCaption() {
    const ProfilePlot plot = MakeProfilePlot({{0, 100}, {1.5, 101.75}, {3.2, 103.875}}, 1.1902, false);
    ProfileStyle style = Style();
    style.font.setStyleStrategy(QFont::NoAntialias);  // the words in their own colour, pixel for pixel
    const QRect area(0, 0, 500, 300);
    ProfileLabels labels;
    labels.result = ProfileLabels::Result{" 3.200(km)", "1.1902(‰)"};
    const QImage plain = Painted(area.size(), area, plot, labels, style);
    QVERIFY(!Shows(plain, area, style.warning));
    labels.warnings = QStringList{"第 2 行只有一个数，其高程取自下一行", QString(200, QChar(0x6CB3))};
    const QImage warned = Painted(area.size(), area, plot, labels, style);
    const std::optional<PlotRect> rect = ProfilePlotRect(area, style);
    QVERIFY(rect.has_value());
    const QFontMetrics metrics(style.font);
    const int right = static_cast<int>(rect->left + rect->width), top = static_cast<int>(rect->top);
    const int lines = 2 * (metrics.height() + 2) + 20;
    QVERIFY(
        Shows(warned, QRect(right - 150, top, 150, lines), style.warning));  // flush right, under the caption
    QVERIFY(!Shows(warned, QRect(0, 0, area.width(), top), style.warning));  // not over it
    QVERIFY(!Shows(warned, QRect(0, top + lines, area.width(), area.height() - top - lines), style.warning));
    QVERIFY(!Shows(warned, QRect(0, 0, static_cast<int>(rect->left) + 120, area.height()), style.warning));
  }
};

}  // namespace quelvar

QTEST_MAIN(quelvar::ProfilePaintTest)
#include "profile_paint_test.moc"
