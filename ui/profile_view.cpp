/*
 * Holds a loaded profile and, after a calculation, its result, and paints both from a plot model
 * computed ahead of painting. Setting or clearing the profile and setting a result go through
 * Rebuild, which remakes plot_; the distance unit and the warnings affect only labels, so their
 * setters just ask for a repaint. Render draws for the widget's own paint event and for any other
 * painter. A free function picks the band of the window that the view is to fill.
 */
#include "ui/profile_view.h"

#include <QContextMenuEvent>
#include <QPainter>

#include "ui/design_font.h"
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

// For a client of 900x600, a designed area of 600x400 and controlsLeft 208, the lower band is
// 700x200 and the right one 300x600; 180000 beats 140000, so the right band wins and shrinks by
// the margins to 284x588 at (608, 4). On equal areas the lower band wins.
QRect ProfileViewArea(QSize client, QSize designed, int controlsLeft) {
  // Starting one side margin early cancels the margin taken off at the end, so the view's left
  // edge lands on controlsLeft itself.
  const int belowLeft = controlsLeft - kBandMarginSide;
  const QRect below(belowLeft, designed.height(), client.width() - belowLeft,
                    client.height() - designed.height());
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

ProfileView::ProfileView(QWidget* parent)
    : QWidget(parent),
      SaveDialog1(ChoosePictureFile),
      SaveReportDialog1(ChooseReportFile),
      PrintDialog1(ChooseReportPrinter),
      ReportFieldsDialog1(AskReportFields) {
  setFont(WindowsFont(QString::fromUtf8("宋体"), kFontPixels));
  setAutoFillBackground(false);
}

void ProfileView::SetProfile(std::vector<PlotPoint> nodes, const QString& file) {
  nodes_ = std::move(nodes);
  file_ = file;
  result_.reset();
  resultFile_.clear();
  Rebuild();
}

void ProfileView::ClearProfile() {
  // SetProfile leaves the warnings alone, so they are emptied here first; its repaint then covers
  // both changes.
  warnings_.clear();
  SetProfile({});
}

void ProfileView::SetResult(const QString& length, const QString& slope, double slopePerMille, bool metres,
                            std::string file) {
  result_ = Result{{length, slope}, slopePerMille, metres};
  resultFile_ = std::move(file);
  Rebuild();
}

void ProfileView::SetDistanceInMetres(bool metres) {
  metres_ = metres;
  update();
}

void ProfileView::SetWarnings(const QStringList& warnings) {
  warnings_ = warnings;
  update();
}

QStringList ProfileView::WarningLines() const {
  if (warnings_.size() <= texts::kMostWarningLines) return warnings_;
  QStringList lines = warnings_.mid(0, texts::kMostWarningLines - 1);
  // One line is given up for the count: with a limit of 4, six warnings give three lines and "3
  // more", while four are shown in full.
  lines << QString::fromUtf8(texts::kMoreWarnings).arg(warnings_.size() - lines.size());
  return lines;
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

void ProfileView::Render(QPainter& painter, const QRect& area, bool withWarnings) const {
  ProfileStyle style;
  style.font = font();
  ProfileLabels labels;
  labels.distanceInMetres = metres_;
  if (result_) labels.result = result_->texts;
  if (withWarnings) labels.warnings = WarningLines();
  PaintProfile(painter, area, plot_, labels, style);
}

void ProfileView::contextMenuEvent(QContextMenuEvent* event) { ShowExportMenu(*this, event->globalPos()); }

}  // namespace quelvar
