/*
 * Draws a river profile with its mean-slope line, shaded areas, axes and legend through a
 * QPainter, laying everything out from the font's metrics and the lengths in the style.
 * PaintProfile takes the extent of the data, cuts a plot rectangle out of the area and builds one
 * Canvas, through which the helpers map profile units to painter units. The helpers run from
 * background to foreground, so a later one covers an earlier one where they meet. Pen and brush
 * carry over from one helper to the next until the painter's state is restored at the end.
 */
#include "plot/paint/profile_paint.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <algorithm>

#include "plot/exaggerated_axes.h"
#include "plot/paint/paint_texts.h"
#include "plot/plot_axes.h"
#include "plot/plot_extent.h"

namespace quelvar {
namespace {

// The widest elevation label the plot leaves room for.
const QString kWidestTickLabel = QStringLiteral("-00000.0");
constexpr int kLinesBelowPlot = 2;  // the distance labels, then the distance title

// Fixed notation keeps values out of exponent form, and the decimals follow the axis's step rather
// than the value, so the labels of one axis share the same number of decimals.
QString TickText(double value, double step) { return QString::number(value, 'f', TickDecimals(step)); }

// One picture being painted: the painter, the look, and where the plot goes.
struct Canvas {
  // Painter and style are held by reference, so a Canvas must not outlive the arguments of the
  // PaintProfile call that builds it. PaintProfile fills the members by position, so a change of
  // order here must be made there too.
  QPainter& painter;
  const ProfileStyle& style;
  const QFontMetrics metrics;
  QRectF area;
  QRectF plot;
  PlotAxes axes;

  // Y falls as the elevation rises: in a plot from 25 down to 359 with elevations from 0 to 100,
  // elevation 25 lands at 359 - 0.25 * 334 = 275.5.
  QPointF At(double distance, double elevation) const { return {axes.X(distance), axes.Y(elevation)}; }
  QPointF At(const PlotPoint& p) const { return At(p.x, p.h); }
  // The baseline that centres a line of text on y.
  double CentredBaseline(double y) const { return y + metrics.ascent() / 2.0 - style.textCentreLift; }
  // The baseline of the line of titles and the caption along the area's top.
  double TopLineBaseline() const { return area.top() + metrics.ascent() + style.titleTopGap; }
};

void PaintFrame(QPainter& painter, const QRectF& area, const ProfileStyle& style) {
  painter.fillRect(area, style.background);
  painter.setPen(style.frame);
  painter.drawRect(area.adjusted(0, 0, -style.frameInset, -style.frameInset));
}

void PaintHint(QPainter& painter, const QRectF& area, const ProfileStyle& style) {
  painter.setPen(style.hint);
  painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, QString::fromUtf8(paint_texts::kProfileHint));
}

// The plot rectangle within the area, or nothing when too little of it is left.
std::optional<PlotRect> PlotArea(const QRectF& area, const QFontMetrics& metrics, const ProfileStyle& style) {
  // With the default gaps, a font 15 high and an area from 0 to 400, the plot starts at 0 + 15 +
  // 10 = 25 and ends at 400 - 2 * 15 - 11 = 359.
  const double top = area.top() + metrics.height() + style.plotTopGap;
  // The ticks are chosen from the plot's size, so the real labels are not known yet; a fixed wide
  // text is measured instead.
  const double left = area.left() + metrics.horizontalAdvance(kWidestTickLabel) + style.plotLeftGap;
  const double bottom = area.bottom() - kLinesBelowPlot * metrics.height() - style.plotBottomGap;
  const double right = area.right() - style.plotRightGap;
  // An area smaller than its margins gives a negative width or height, which fails this test too,
  // so a returned rectangle has at least the minimum size.
  if (right - left < style.minimumPlotWidth || bottom - top < style.minimumPlotHeight) return std::nullopt;
  return PlotRect{left, top, right - left, bottom - top};
}

// The tick lines across the plot with their labels, the plot's border and the axes' titles.
void PaintAxes(const Canvas& c, bool distanceInMetres) {
  QPainter& painter = c.painter;
  for (const double x : c.axes.x.values) {
    const double at = c.axes.X(x);
    // The pen changes twice per tick because drawText takes its colour from the pen just as
    // drawLine does.
    painter.setPen(c.style.grid);
    painter.drawLine(QPointF(at, c.plot.top()), QPointF(at, c.plot.bottom()));
    painter.setPen(c.style.frame);
    const QString text = TickText(x, c.axes.x.step);
    painter.drawText(QPointF(at - c.metrics.horizontalAdvance(text) / 2.0,
                             c.plot.bottom() + c.metrics.ascent() + c.style.xTickLabelGap),
                     text);
  }
  for (const double h : c.axes.h.values) {
    const double at = c.axes.Y(h);
    painter.setPen(c.style.grid);
    painter.drawLine(QPointF(c.plot.left(), at), QPointF(c.plot.right(), at));
    painter.setPen(c.style.frame);
    const QString text = TickText(h, c.axes.h.step);
    painter.drawText(QPointF(c.plot.left() - c.metrics.horizontalAdvance(text) - c.style.hTickLabelGap,
                             c.CentredBaseline(at)),
                     text);
  }
  // Drawn after the tick lines, so that the border covers those that fall on the plot's edges.
  painter.setPen(c.style.frame);
  painter.drawRect(c.plot);
  const QString distanceTitle =
      QString::fromUtf8(distanceInMetres ? paint_texts::kDistanceAxisM : paint_texts::kDistanceAxisKm);
  // One font height below the tick labels. With the default gaps the title's line ends 6 + 2 font
  // heights below the plot, which leaves 5 of the 11 units that PlotArea keeps free under it.
  painter.drawText(
      QPointF(c.plot.center().x() - c.metrics.horizontalAdvance(distanceTitle) / 2.0,
              c.plot.bottom() + c.metrics.height() + c.metrics.ascent() + c.style.distanceTitleGap),
      distanceTitle);
  painter.drawText(QPointF(c.area.left() + c.style.titleInset, c.TopLineBaseline()),
                   QString::fromUtf8(paint_texts::kElevationAxis));
}

// A stated exaggeration, on the distance title's line flush with the plot's right edge.
void PaintExaggerationNote(const Canvas& c, const QString& note) {
  // The baseline repeats the sum used for the distance title in PaintAxes; the two must change
  // together to stay on one line.
  c.painter.setPen(c.style.text);
  c.painter.drawText(
      QPointF(c.plot.right() - c.metrics.horizontalAdvance(note),
              c.plot.bottom() + c.metrics.height() + c.metrics.ascent() + c.style.distanceTitleGap),
      note);
}

void PaintAreas(const Canvas& c, const std::vector<ShadedArea>& areas) {
  // Without a pen the pieces of neighbouring segments meet unseen; an outline would draw a
  // vertical stroke at the nodes where they join. The default fills are translucent, so the grid
  // stays visible through them.
  c.painter.setPen(Qt::NoPen);
  for (const ShadedArea& shaded : areas) {
    QPolygonF polygon;
    for (const PlotPoint& p : shaded.outline) polygon << c.At(p);
    c.painter.setBrush(shaded.profileAbove ? c.style.above : c.style.below);
    c.painter.drawPolygon(polygon);
  }
}

// Shared by the line and its sample in the legend, so the two look alike. Qt measures dashes in
// pen widths, so a wider pen also lengthens them.
QPen LinePen(const ProfileStyle& style) { return QPen(style.line, style.linePenWidth, Qt::DashLine); }

void PaintLine(const Canvas& c, const MeanSlopeLine& line) {
  c.painter.setPen(LinePen(c.style));
  // Both ends were counted in by ExtentOf, so the line stays inside the plot without clipping.
  c.painter.drawLine(c.At(0, line.h0), c.At(line.length, line.At(line.length)));
}

// The profile over the areas and the line: the polyline, then a marker on every node.
void PaintNodes(const Canvas& c, const std::vector<PlotPoint>& nodes) {
  QPolygonF profile;
  for (const PlotPoint& p : nodes) profile << c.At(p);
  c.painter.setPen(QPen(c.style.profile, c.style.profilePenWidth));
  c.painter.setBrush(Qt::NoBrush);
  c.painter.drawPolyline(profile);
  // The limit itself still gets large markers: by default 150 nodes have radius 3 and 151 have
  // 1.5.
  const double marker = nodes.size() > c.style.manyNodes ? c.style.smallMarkerRadius : c.style.markerRadius;
  c.painter.setPen(QPen(c.style.profile, c.style.markerPenWidth));
  c.painter.setBrush(c.style.marker);
  // The markers reuse the mapped points of the polyline and come after it, so their filled insides
  // hide the line beneath.
  for (const QPointF& p : profile) c.painter.drawEllipse(p, marker, marker);
}

// Where the legend goes: the plot's upper left corner.
QRectF LegendBox(const Canvas& c) {
  // Also called by PaintWarnings, which must know where the legend ends. With the default lengths
  // and a font 15 high, a row is 17, the words start 6 + 24 + 6 = 36 from the box's left edge and
  // the box is 2 * 17 + 2 * 4 = 42 high.
  const ProfileStyle& s = c.style;
  const double row = c.metrics.height() + s.legendRowGap;
  const double textLeft = s.legendSampleLeft + s.legendSampleWidth + s.legendTextGap;
  const double textWidth =
      std::max(c.metrics.horizontalAdvance(QString::fromUtf8(paint_texts::kMeanSlopeLine)),
               c.metrics.horizontalAdvance(QString::fromUtf8(paint_texts::kEqualAreas)));
  return QRectF(QPointF(c.plot.left() + s.legendLeft, c.plot.top() + s.legendTop),
                QSizeF(textLeft + textWidth + s.legendRightPadding, 2 * row + 2 * s.legendPadding));
}

// What the line and the two colours mean.
void PaintLegend(const Canvas& c) {
  const ProfileStyle& s = c.style;
  QPainter& painter = c.painter;
  const QString lineText = QString::fromUtf8(paint_texts::kMeanSlopeLine);
  const QString areasText = QString::fromUtf8(paint_texts::kEqualAreas);
  // The row height and the words' offset repeat the sums in LegendBox; if one place changes alone,
  // the contents no longer fit the box.
  const double row = c.metrics.height() + s.legendRowGap;
  const double textLeft = s.legendSampleLeft + s.legendSampleWidth + s.legendTextGap;
  const QRectF box = LegendBox(c);
  painter.setPen(s.grid);
  painter.setBrush(s.legendBackground);
  painter.drawRect(box);

  // These are the rows' middles, not their tops: the sample line lies on the first, and the
  // swatches and words are centred on them.
  const double lineRow = box.top() + s.legendPadding + row / 2.0, areasRow = lineRow + row;
  const double sampleLeft = box.left() + s.legendSampleLeft;
  painter.setPen(LinePen(s));
  painter.drawLine(QPointF(sampleLeft, lineRow), QPointF(sampleLeft + s.legendSampleWidth, lineRow));
  painter.setPen(Qt::NoPen);
  // By default the two swatches and their gap take 11 + 2 + 11 = 24, the width of the line's
  // sample above, so both rows' samples end at the same place.
  const double swatchTop = areasRow - s.legendSwatchHeight / 2;
  painter.setBrush(s.above);
  painter.drawRect(QRectF(sampleLeft, swatchTop, s.legendSwatchWidth, s.legendSwatchHeight));
  painter.setBrush(s.below);
  painter.drawRect(QRectF(sampleLeft + s.legendSwatchWidth + s.legendSwatchGap, swatchTop,
                          s.legendSwatchWidth, s.legendSwatchHeight));
  painter.setPen(s.text);
  painter.drawText(QPointF(box.left() + textLeft, c.CentredBaseline(lineRow)), lineText);
  painter.drawText(QPointF(box.left() + textLeft, c.CentredBaseline(areasRow)), areasText);
}

// The result texts as the boxes show them, flush with the plot's right edge.
void PaintCaption(const Canvas& c, const ProfileLabels::Result& result) {
  const QString caption = QString::fromUtf8(paint_texts::kCaptionLength) + result.length +
                          QString::fromUtf8(paint_texts::kCaptionSlope) + result.slope;
  c.painter.setPen(c.style.text);
  // Subtracting the text's width fixes its right end, so a longer result moves only the start. The
  // baseline is the one the elevation title uses.
  c.painter.drawText(QPointF(c.plot.right() - c.metrics.horizontalAdvance(caption), c.TopLineBaseline()),
                     caption);
}

// The warnings under the caption, flush with the plot's right edge, on a box that keeps them readable
// over the profile; beside the legend when there is one.
void PaintWarnings(const Canvas& c, const QStringList& warnings, bool besideLegend) {
  const ProfileStyle& s = c.style;
  // The legend's box is computed afresh here, so this flag must be set exactly when PaintLegend
  // draws it.
  const double left = besideLegend ? LegendBox(c).right() + s.legendLeft : c.plot.left() + s.legendLeft;
  // With the default lengths, no legend and a plot from 60 to 600, left is 70 and the room is 600
  // - 10 - 70 - 2 * 4 = 512. In a narrow plot the minimum wins, and the box may then reach over
  // the legend.
  const double room =
      std::max(s.minimumWarningWidth, c.plot.right() - s.legendLeft - left - 2 * s.warningPadding);
  QStringList lines;
  double width = 0;
  for (const QString& warning : warnings) {
    // The cast rounds the room down, so a cut line does not exceed it. The box is then sized to
    // the widest line after cutting, not to the whole room.
    lines << c.metrics.elidedText(warning, Qt::ElideRight, static_cast<int>(room));
    width = std::max(width, static_cast<double>(c.metrics.horizontalAdvance(lines.back())));
  }
  const double row = c.metrics.height() + s.legendRowGap;
  // The caller must pass at least one warning, since an empty list would still draw a box as high
  // as its padding.
  const QRectF box(
      QPointF(c.plot.right() - s.legendLeft - width - 2 * s.warningPadding, c.plot.top() + s.warningTop),
      QSizeF(width + 2 * s.warningPadding, static_cast<double>(lines.size()) * row + 2 * s.warningPadding));
  c.painter.setPen(s.grid);
  c.painter.setBrush(s.legendBackground);
  c.painter.drawRect(box);
  c.painter.setPen(s.warning);
  for (qsizetype i = 0; i < lines.size(); ++i) {
    // Half a row is added to reach the row's middle: with rows of 17 and padding 4, the first line
    // is centred 12.5 below the box's top.
    const double centre = box.top() + s.warningPadding + (static_cast<double>(i) + 0.5) * row;
    c.painter.drawText(QPointF(box.right() - s.warningPadding - c.metrics.horizontalAdvance(lines[i]),
                               c.CentredBaseline(centre)),
                       lines[i]);
  }
}

}  // namespace

std::optional<PlotRect> ProfilePlotRect(const QRectF& area, const ProfileStyle& style) {
  // The metrics come from the style's font alone, not from a painter, so a caller can ask before
  // painting and get the rectangle PaintProfile will use.
  return PlotArea(area, QFontMetrics(style.font), style);
}

void PaintProfile(QPainter& painter, const QRectF& area, const ProfilePlot& plot, const ProfileLabels& labels,
                  const ProfileStyle& style) {
  // Matched by the restore at the end; an early return in between would leave the caller's painter
  // with this font, pen and brush.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setFont(style.font);
  PaintFrame(painter, area, style);
  const QFontMetrics metrics(style.font);
  const std::optional<PlotExtent> extent = ExtentOf(plot);
  if (!extent) {
    PaintHint(painter, area, style);
  } else if (const std::optional<PlotRect> rect = PlotArea(area, metrics, style)) {
    // The extent and the rectangle are both needed before the axes can be made. When PlotArea
    // returns nothing, neither this branch nor the hint runs and the frame stays empty.
    const Canvas c{painter,
                   style,
                   metrics,
                   area,
                   QRectF(rect->left, rect->top, rect->width, rect->height),
                   labels.exaggeration ? MakeExaggeratedAxes(*extent, *rect, style.xTickRoom, style.hTickRoom,
                                                             *labels.exaggeration, labels.distanceInMetres)
                                       : MakePlotAxes(*extent, *rect, style.xTickRoom, style.hTickRoom)};
    PaintAxes(c, labels.distanceInMetres);
    if (labels.exaggeration) PaintExaggerationNote(c, labels.exaggerationNote);
    // The areas lie over the grid but under the line and the nodes, whose strokes they would
    // otherwise tint.
    PaintAreas(c, plot.areas);
    if (plot.line) PaintLine(c, *plot.line);
    PaintNodes(c, plot.nodes);
    if (plot.line) PaintLegend(c);
    if (labels.result) PaintCaption(c, *labels.result);
    // The last argument repeats the condition under which the legend was painted, and the warnings
    // come last so that their box covers the profile.
    if (!labels.warnings.isEmpty()) PaintWarnings(c, labels.warnings, plot.line.has_value());
  }
  painter.restore();
}

}  // namespace quelvar
