#include "ui/profile_view.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

#include "plot/plot_axes.h"
#include "plot/plot_extent.h"
#include "ui/design_font.h"
#include "ui/error_report.h"
#include "ui/gb2312.h"
#include "ui/window_texts.h"

namespace quelvar {
namespace {

constexpr int kMinimumBand = 80;  // a thinner band would show no readable profile
const QColor kProfileColour(0x15, 0x65, 0xc0);
const QColor kLineColour(0xd3, 0x2f, 0x2f);
const QColor kAboveColour(0x15, 0x65, 0xc0, 60);
const QColor kBelowColour(0xff, 0x98, 0x00, 90);
const QColor kAxisColour(0x55, 0x55, 0x55);
const QColor kGridColour(0xdd, 0xdd, 0xdd);

QString TickText(double value, double step) { return QString::number(value, 'f', TickDecimals(step)); }

QPointF At(const PlotAxes& axes, double distance, double elevation) {
  return {axes.X(distance), axes.Y(elevation)};
}
QPointF At(const PlotAxes& axes, const PlotPoint& p) { return At(axes, p.x, p.h); }

}  // namespace

QRect ProfileViewArea(QSize client, QSize designed) {
  const QRect below(0, designed.height(), client.width(), client.height() - designed.height());
  const QRect right(designed.width(), 0, client.width() - designed.width(), client.height());
  const auto usable = [](const QRect& band) {
    return band.width() >= kMinimumBand && band.height() >= kMinimumBand;
  };
  const auto area = [](const QRect& band) { return band.width() * band.height(); };
  QRect chosen;
  if (usable(below) && (!usable(right) || area(below) >= area(right)))
    chosen = below;
  else if (usable(right))
    chosen = right;
  return chosen.isNull() ? QRect() : chosen.adjusted(8, 4, -8, -8);
}

ProfileView::ProfileView(QWidget* parent) : QWidget(parent) {
  setFont(WindowsFont(QString::fromUtf8("宋体"), 12));
  setAutoFillBackground(false);
}

void ProfileView::SetProfile(std::vector<PlotPoint> nodes) {
  nodes_ = std::move(nodes);
  result_.reset();
  Rebuild();
}

void ProfileView::ClearProfile() { SetProfile({}); }

void ProfileView::SetResult(const QString& length, const QString& slope, double slopePerMille, bool metres) {
  result_ = Result{length, slope, slopePerMille, metres};
  Rebuild();
}

void ProfileView::SetDistanceInMetres(bool metres) {
  metres_ = metres;
  update();
}

void ProfileView::Rebuild() {
  plot_ = MakeProfilePlot(nodes_, result_ ? std::optional<double>(result_->slopePerMille) : std::nullopt,
                          result_ && result_->metres);
  update();
}

void ProfileView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Render(painter, rect());
}

void ProfileView::Render(QPainter& painter, const QRect& area) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setFont(font());
  painter.fillRect(area, Qt::white);
  painter.setPen(kAxisColour);
  painter.drawRect(area.adjusted(0, 0, -1, -1));
  const QFontMetrics metrics(font());

  if (plot_.nodes.empty()) {
    painter.setPen(Qt::gray);
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, QString::fromUtf8(texts::kProfileHint));
    painter.restore();
    return;
  }

  const PlotExtent extent = *ExtentOf(plot_);

  const int top = area.top() + metrics.height() + 10;
  const int left = area.left() + metrics.horizontalAdvance(QStringLiteral("-00000.0")) + 14;
  const int bottom = area.bottom() - 2 * metrics.height() - 10;
  const int right = area.right() - 14;
  if (right - left < 40 || bottom - top < 30) {
    painter.restore();
    return;
  }
  const QRectF plotRect(QPointF(left, top), QPointF(right, bottom));
  const PlotAxes map =
      MakePlotAxes(extent, {plotRect.left(), plotRect.top(), plotRect.width(), plotRect.height()}, 80, 36);

  // Grid lines and tick labels.
  for (const double x : map.x.values) {
    const QPointF p = At(map, x, map.h.first);
    painter.setPen(kGridColour);
    painter.drawLine(QPointF(p.x(), plotRect.top()), QPointF(p.x(), plotRect.bottom()));
    painter.setPen(kAxisColour);
    const QString text = TickText(x, map.x.step);
    painter.drawText(
        QPointF(p.x() - metrics.horizontalAdvance(text) / 2.0, plotRect.bottom() + metrics.ascent() + 4),
        text);
  }
  for (const double h : map.h.values) {
    const QPointF p = At(map, map.x.first, h);
    painter.setPen(kGridColour);
    painter.drawLine(QPointF(plotRect.left(), p.y()), QPointF(plotRect.right(), p.y()));
    painter.setPen(kAxisColour);
    const QString text = TickText(h, map.h.step);
    painter.drawText(
        QPointF(plotRect.left() - metrics.horizontalAdvance(text) - 6, p.y() + metrics.ascent() / 2.0 - 1),
        text);
  }
  painter.setPen(kAxisColour);
  painter.drawRect(plotRect);
  const QString distanceTitle = QString::fromUtf8(metres_ ? texts::kDistanceAxisM : texts::kDistanceAxisKm);
  painter.drawText(QPointF(plotRect.center().x() - metrics.horizontalAdvance(distanceTitle) / 2.0,
                           plotRect.bottom() + metrics.height() + metrics.ascent() + 6),
                   distanceTitle);
  painter.drawText(QPointF(area.left() + 6, area.top() + metrics.ascent() + 4),
                   QString::fromUtf8(texts::kElevationAxis));

  // The two kinds of area, then the mean-slope line, then the profile over them.
  painter.setPen(Qt::NoPen);
  for (const ShadedArea& shaded : plot_.areas) {
    QPolygonF polygon;
    for (const PlotPoint& p : shaded.outline) polygon << At(map, p);
    painter.setBrush(shaded.profileAbove ? kAboveColour : kBelowColour);
    painter.drawPolygon(polygon);
  }
  if (plot_.line) {
    QPen dashed(kLineColour, 1.6, Qt::DashLine);
    painter.setPen(dashed);
    painter.drawLine(At(map, 0, plot_.line->h0),
                     At(map, plot_.line->length, plot_.line->At(plot_.line->length)));
  }
  QPolygonF profile;
  for (const PlotPoint& p : plot_.nodes) profile << At(map, p);
  painter.setPen(QPen(kProfileColour, 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawPolyline(profile);
  const double marker = plot_.nodes.size() > 150 ? 1.5 : 3.0;
  painter.setPen(QPen(kProfileColour, 1.2));
  painter.setBrush(Qt::white);
  for (const QPointF& p : profile) painter.drawEllipse(p, marker, marker);

  // The legend: what the line and the two colours mean.
  if (plot_.line) {
    const QString lineText = QString::fromUtf8(texts::kMeanSlopeLine);
    const QString areasText = QString::fromUtf8(texts::kEqualAreas);
    const int row = metrics.height() + 2;
    const QPointF origin(plotRect.left() + 10, plotRect.top() + 8);
    const QRectF box(
        origin,
        QSizeF(36 + std::max(metrics.horizontalAdvance(lineText), metrics.horizontalAdvance(areasText)) + 10,
               2 * row + 8));
    painter.setPen(kGridColour);
    painter.setBrush(QColor(255, 255, 255, 230));
    painter.drawRect(box);
    const double y1 = box.top() + 4 + row / 2.0, y2 = y1 + row;
    painter.setPen(QPen(kLineColour, 1.6, Qt::DashLine));
    painter.drawLine(QPointF(box.left() + 6, y1), QPointF(box.left() + 30, y1));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kAboveColour);
    painter.drawRect(QRectF(box.left() + 6, y2 - 5, 11, 10));
    painter.setBrush(kBelowColour);
    painter.drawRect(QRectF(box.left() + 19, y2 - 5, 11, 10));
    painter.setPen(Qt::black);
    painter.drawText(QPointF(box.left() + 36, y1 + metrics.ascent() / 2.0 - 1), lineText);
    painter.drawText(QPointF(box.left() + 36, y2 + metrics.ascent() / 2.0 - 1), areasText);
  }

  // The caption: the result texts as the boxes show them.
  if (result_) {
    const QString caption = QString::fromUtf8(texts::kCaptionLength) + result_->length +
                            QString::fromUtf8(texts::kCaptionSlope) + result_->slope;
    painter.setPen(Qt::black);
    painter.drawText(
        QPointF(plotRect.right() - metrics.horizontalAdvance(caption), area.top() + metrics.ascent() + 4),
        caption);
  }
  painter.restore();
}

bool ProfileView::SavePng(const QString& path) const {
  const qreal scale = 2;  // sharp enough for a printed report
  QImage image(size() * scale, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(scale);
  image.fill(Qt::white);
  QPainter painter(&image);
  Render(painter, rect());
  painter.end();
  return image.save(path, "PNG");
}

bool ProfileView::SaveSvg(const QString& path) const {
  QSvgGenerator svg;
  svg.setFileName(path);
  svg.setSize(size());
  svg.setViewBox(rect());
  svg.setTitle(QStringLiteral("Quelvar"));
  svg.setDescription(QString::fromUtf8(texts::kPictureDescription));
  QPainter painter;
  if (!painter.begin(&svg)) return false;
  Render(painter, rect());
  return painter.end();
}

void ProfileView::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  QAction* png = menu.addAction(QString::fromUtf8(texts::kSavePng));
  QAction* svg = menu.addAction(QString::fromUtf8(texts::kSaveSvg));
  png->setEnabled(!plot_.nodes.empty());
  svg->setEnabled(!plot_.nodes.empty());
  QAction* chosen = menu.exec(event->globalPos());
  if (!chosen) return;
  const bool asPng = chosen == png;
  QFileDialog dialog(this, chosen->text());
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(asPng ? QStringLiteral("png") : QStringLiteral("svg"));
  dialog.setNameFilter(asPng ? QStringLiteral("PNG (*.png)") : QStringLiteral("SVG (*.svg)"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString path = dialog.selectedFiles().first();
  if (!(asPng ? SavePng(path) : SaveSvg(path)))
    ReportError(ToGb2312(QString::fromUtf8(texts::kCannotWrite) + path));
}

}  // namespace quelvar
