#include "report/report_picture.h"

#include <QPainter>
#include <memory>

#include "plot/exaggerated_axes.h"
#include "plot/plot_extent.h"
#include "plot/profile_plot.h"
#include "report/report_fonts.h"
#include "report/report_texts.h"
#include "ui/paint/profile_paint.h"

namespace quelvar {
namespace {

// The picture is drawn in the window's pixels at 96 per inch, so it has the view's proportions.
constexpr double kPointsPerPixel = 0.75;
constexpr double kHeightOfWidth = 0.62;
constexpr int kFontPixels = 11;

struct Picture {
  ProfilePlot plot;
  ProfileLabels labels;
  ProfileStyle style;
  QRectF area;  // in the window's pixels
};

Picture MakePicture(const ReportProfile& profile, double width, double exaggeration) {
  Picture picture;
  const double slope = ApproximateDouble(profile.working.slope.ToExtended().Bits());
  picture.plot = MakeProfilePlot(PlotNodes(profile.store), slope, profile.metres);
  picture.style.font = ReportFont(kFontPixels);
  picture.area = QRectF(0, 0, width / kPointsPerPixel, width * kHeightOfWidth / kPointsPerPixel);
  picture.labels.distanceInMetres = profile.metres;
  picture.labels.result =
      ProfileLabels::Result{QString::fromStdString(profile.length), QString::fromStdString(profile.slope)};
  const std::optional<PlotExtent> extent = ExtentOf(picture.plot);
  const std::optional<PlotRect> rect = ProfilePlotRect(picture.area, picture.style);
  if (exaggeration <= 0 && extent && rect) {
    exaggeration =
        FittingExaggeration(*extent, *rect, picture.style.xTickRoom, picture.style.hTickRoom, profile.metres);
  }
  if (exaggeration > 0) {
    picture.labels.exaggeration = exaggeration;
    picture.labels.exaggerationNote = QString::fromStdString(report_texts::ExaggerationNote(exaggeration));
  }
  return picture;
}

}  // namespace

double PictureExaggeration(const ReportProfile& profile, double width, double exaggeration) {
  return MakePicture(profile, width, exaggeration).labels.exaggeration.value_or(0);
}

void AddProfilePicture(PageFlow& flow, const ReportProfile& profile, double exaggeration) {
  auto picture = std::make_shared<const Picture>(MakePicture(profile, flow.Width(), exaggeration));
  flow.Add(picture->area.height() * kPointsPerPixel, [picture](QPainter& painter, QPointF at) {
    painter.translate(at);
    painter.scale(kPointsPerPixel, kPointsPerPixel);
    PaintProfile(painter, picture->area, picture->plot, picture->labels, picture->style);
  });
}

}  // namespace quelvar
