#include "ui/profile_view.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QSvgGenerator>

#include "ui/design_font.h"
#include "ui/error_report.h"
#include "ui/gb2312.h"
#include "ui/window_texts.h"

namespace quelvar {
namespace {

constexpr int kMinimumBand = 80;  // a thinner band would show no readable profile
// The view's margins within its band: clear of the designed controls above and of the window's edges.
constexpr int kBandMarginSide = 8;
constexpr int kBandMarginTop = 4;
constexpr int kBandMarginBottom = 8;
constexpr int kFontPixels = 12;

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
  return chosen.isNull()
             ? QRect()
             : chosen.adjusted(kBandMarginSide, kBandMarginTop, -kBandMarginSide, -kBandMarginBottom);
}

ProfileView::ProfileView(QWidget* parent) : QWidget(parent) {
  setFont(WindowsFont(QString::fromUtf8("宋体"), kFontPixels));
  setAutoFillBackground(false);
}

void ProfileView::SetProfile(std::vector<PlotPoint> nodes) {
  nodes_ = std::move(nodes);
  result_.reset();
  Rebuild();
}

void ProfileView::ClearProfile() { SetProfile({}); }

void ProfileView::SetResult(const QString& length, const QString& slope, double slopePerMille, bool metres) {
  result_ = Result{{length, slope}, slopePerMille, metres};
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
  ProfileStyle style;
  style.font = font();
  ProfileLabels labels;
  labels.distanceInMetres = metres_;
  if (result_) labels.result = result_->texts;
  PaintProfile(painter, area, plot_, labels, style);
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
