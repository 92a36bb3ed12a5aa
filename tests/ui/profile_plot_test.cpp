/*
 * Checks the geometry behind the profile drawing without opening a window: MakeProfilePlot turns
 * nodes, an optional slope and a unit flag into a line and shaded areas, and NiceTicks picks axis
 * marks. The expected values are computed in the tests or small enough to work out by hand. The
 * tests share no state, and those with a _data slot run once for each row it adds.
 */
#include <QTest>
#include <cmath>

#include "tests/ui/ui_test_registry.h"
#include "ui/profile_plot.h"

namespace quelvar {

class ProfilePlotTest : public QObject {
  Q_OBJECT

 private slots:
  void theTwoAreasAreEqualForTheSlopeOfTheMethod_data() {
    QTest::addColumn<bool>("metres");
    QTest::addColumn<double>("scale");
    QTest::newRow("km") << false << 1.0;
    // Distances grow by 1000 here while elevations stay in metres, so both rows describe the same
    // ground and need the same slope figure.
    QTest::newRow("metres") << true << 1000.0;
  }
  // J = [S - 2 H0 L] / L^2 is the slope whose line through (0, H0) leaves equal areas on both sides.
  void theTwoAreasAreEqualForTheSlopeOfTheMethod() {
    QFETCH(bool, metres);
    QFETCH(double, scale);
    const std::vector<PlotPoint> nodes{
        {0, 100}, {1.5 * scale, 101.75}, {2.0 * scale, 101.2}, {3.2 * scale, 103.875}};
    // Adds up (h1 + h2) * dx, twice the trapezoid area under the profile. At scale 1 that is
    // 302.625 + 101.475 + 246.09 = 650.19.
    double s = 0;
    for (std::size_t i = 1; i < nodes.size(); ++i)
      s += (nodes[i - 1].h + nodes[i].h) * (nodes[i].x - nodes[i - 1].x);
    const double length = nodes.back().x;
    // With s = 650.19 and length 3.2 the slope is (650.19 - 640) / 10.24 = 0.9951 per mille. In
    // metres the quotient is 1000 times smaller, and the last factor brings it back to per mille.
    const double slope = (s - 2 * nodes.front().h * length) / (length * length) * (metres ? 1000.0 : 1.0);
    const ProfilePlot plot = MakeProfilePlot(nodes, slope, metres);
    QVERIFY(plot.line.has_value());
    QCOMPARE(plot.line->h0, 100.0);
    QCOMPARE(plot.line->length, length);
    QVERIFY(plot.AreaAbove() > 0);
    QVERIFY(std::fabs(plot.AreaAbove() - plot.AreaBelow()) < 1e-9 * plot.AreaAbove());
  }

  void splitsTheAreasWhereTheProfileCrossesTheLine() {
    // A flat line at 100: the profile crosses it in the middle of each segment.
    const ProfilePlot plot = MakeProfilePlot({{0, 100}, {2, 102}, {4, 98}, {6, 102}}, 0.0, false);
    // The first segment gives one piece, and the two that cross the line give two each.
    // Neighbouring pieces on the same side are not merged at a node.
    QCOMPARE(plot.areas.size(), std::size_t{5});
    QCOMPARE(plot.areas[1].profileAbove, true);
    QCOMPARE(plot.areas[2].profileAbove, false);
    QCOMPARE(plot.areas[1].outline[1].x, 3.0);  // the crossing, on the line
    QCOMPARE(plot.areas[1].outline[1].h, 100.0);
    QVERIFY(std::fabs(plot.AreaAbove() - (2.0 + 1.0 + 1.0)) < 1e-12);
    QVERIFY(std::fabs(plot.AreaBelow() - (1.0 + 1.0)) < 1e-12);
  }

  void showsNoLineBeforeACalculation() {
    const ProfilePlot plot = MakeProfilePlot({{0, 100}, {1, 101}}, std::nullopt, false);
    QVERIFY(!plot.line.has_value());
    QVERIFY(plot.areas.empty());
    QCOMPARE(plot.nodes.size(), std::size_t{2});
  }

  void shadesOnlyWhereTheLineRuns() {
    // The profile starts at distance 2: nothing is shaded before it, and the line still starts at 0.
    const ProfilePlot plot = MakeProfilePlot({{2, 100}, {3, 110}}, -43.3333, false);
    // The slope fits the equal-area formula: (210 - 2 * 100 * 3) / 9 = -43.3333, with the length
    // measured from 0 and not from the first node.
    QVERIFY(plot.line.has_value());
    for (const ShadedArea& area : plot.areas) {
      for (const PlotPoint& p : area.outline) QVERIFY(p.x >= 2 && p.x <= 3);
    }
  }

  void ticksAreRoundNumbersCoveringTheRange_data() {
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<int>("maxTicks");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("last");
    QTest::addColumn<double>("step");
    QTest::newRow("lowland km") << 0.0 << 46.66 << 6 << 0.0 << 50.0 << 10.0;
    QTest::newRow("elevations") << 12.4 << 55.3 << 6 << 10.0 << 60.0 << 10.0;
    QTest::newRow("metres") << 0.0 << 3805.0 << 9 << 0.0 << 4000.0 << 500.0;
    QTest::newRow("small") << 100.0 << 100.3 << 4 << 100.0 << 100.3 << 0.1;
    QTest::newRow("negative") << -5.0 << 3.0 << 5 << -6.0 << 4.0 << 2.0;
  }
  void ticksAreRoundNumbersCoveringTheRange() {
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(int, maxTicks);
    const AxisTicks ticks = NiceTicks(lo, hi, maxTicks);
    QTEST(ticks.first, "first");
    QFETCH(double, last);
    // A step such as 0.1 has no exact binary form, so the last mark is compared with a tolerance.
    QVERIFY(std::fabs(ticks.last - last) < 1e-9);
    QFETCH(double, step);
    QVERIFY(std::fabs(ticks.step - step) < 1e-12);
    // One mark more than maxTicks is allowed: -5 to 3 with a maximum of 5 gives -6, -4, -2, 0, 2,
    // 4, which is six.
    QVERIFY(static_cast<int>(ticks.values.size()) <= maxTicks + 1);
  }

  void aFlatRangeStillGetsAnAxis() {
    // A range of zero width has to be widened on both sides, or there would be no span to scale
    // the drawing by.
    const AxisTicks ticks = NiceTicks(100, 100, 5);
    QVERIFY(ticks.first < 100 && ticks.last > 100);
  }
};

QUELVAR_UI_TEST(ProfilePlotTest)

}  // namespace quelvar

#include "profile_plot_test.moc"
