// The profile picture painted with Qt Gui alone: this test links no widgets, as a report would.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

#include "plot/profile_plot.h"
#include "ui/paint/profile_paint.h"

namespace quelvar {
namespace {

// A pixel still holding this opaque magenta counts as never painted. That works only as long as
// the picture itself leaves some other colour wherever it draws.
const QColor kUntouched(0xff, 0x00, 0xff);

// The pixel size is fixed so that text comes out equally large whatever the platform's default
// font size is.
ProfileStyle Style() {
  ProfileStyle style;
  style.font.setPixelSize(12);
  return style;
}

QImage Painted(QSize size, const QRectF& area, const ProfilePlot& plot, const ProfileLabels& labels) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(kUntouched);
  QPainter painter(&image);
  PaintProfile(painter, area, plot, labels, Style());
  return image;
}

// Whether any pixel inside rect has the colour.
bool Shows(const QImage& image, const QRect& rect, const QColor& colour) {
  // QRect's bottom() and right() are the last row and column inside it, hence <=: a 500 by 300
  // area at the origin ends at y 299 and x 499.
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    for (int x = rect.left(); x <= rect.right(); ++x) {
      // The match is exact, so a pixel blended by antialiasing does not count; at least one must
      // carry the full colour.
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

    const QImage alone = Painted(size, QRectF(QPointF(0, 0), size), plot, labels);
    // The page is 80 by 60 larger than the picture, so an offset of 37, 23 leaves 43 columns to
    // the right and 37 rows below: there is bare page on all four sides. Whole-pixel offsets keep
    // both paintings on the same pixel grid, without which the exact comparison could fail on
    // antialiased edges.
    const QRect placed(QPoint(37, 23), size);
    const QImage onPage = Painted(size + QSize(80, 60), placed, plot, labels);
    QCOMPARE(onPage.copy(placed), alone);
    // Beyond the area, only the frame's outer half-pixel may show.
    const QRect margin = placed.adjusted(-1, -1, 1, 1);
    // For the 400 by 200 rows the picture covers x 37 to 436 and y 23 to 222, so x 36 to 437 and y
    // 22 to 223 are let off and the rest must still be magenta.
    for (int y = 0; y < onPage.height(); ++y) {
      for (int x = 0; x < onPage.width(); ++x) {
        if (!margin.contains(x, y)) QCOMPARE(onPage.pixelColor(x, y), kUntouched);
      }
    }
  }

  void drawsTheMeanSlopeLineOnlyAfterACalculation() {
    const std::vector<PlotPoint> nodes{{0, 100}, {1.5, 101.75}, {2.0, 101.2}, {3.2, 103.875}};
    // Painted() takes its colours from the same Style(), so the colours looked for below are the
    // ones painted with.
    const ProfileStyle style = Style();
    const QRect area(0, 0, 500, 300);
    // Both pictures have the same nodes and area and differ only in the slope, so the line's
    // colour can come only from that.
    const QImage before = Painted(area.size(), area, MakeProfilePlot(nodes, std::nullopt, false), {});
    const QImage after = Painted(area.size(), area, MakeProfilePlot(nodes, 1.1902, false), {});
    QVERIFY(Shows(before, area, style.profile));
    QVERIFY(!Shows(before, area, style.line));
    QVERIFY(Shows(after, area, style.line));
    QVERIFY(Shows(after, area, style.profile));
  }
};

}  // namespace quelvar

// Without the widgets module QTEST_MAIN creates a QGuiApplication, which Qt needs before it can
// draw text.
QTEST_MAIN(quelvar::ProfilePaintTest)
#include "profile_paint_test.moc"
