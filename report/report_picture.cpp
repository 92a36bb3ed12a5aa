#include "report/report_picture.h"

#include <QPainter>
#include <algorithm>
#include <memory>

#include "plot/exaggerated_axes.h"
#include "plot/paint/profile_paint.h"
#include "plot/plot_extent.h"
#include "plot/profile_plot.h"
#include "report/report_fonts.h"
#include "report/report_texts.h"

namespace quelvar {
namespace {

// The picture is drawn in the window's pixels at 96 per inch, so it has the view's proportions.
constexpr double kPointsPerPixel = 0.75;
constexpr double kHeightOfWidth = 0.62;
constexpr int kFontPixels = 11;
constexpr double kLeastPlotHeight = 60;  // pixels: room for three elevation ticks

struct Picture {
  ProfilePlot plot;
  ProfileLabels labels;
  ProfileStyle style;
  QRectF area;  // in the window's pixels
};

// The picture as high as the profile's elevations are at the exaggeration, so that its elevation axis
// runs from just below the lowest node to just above the highest, never padded to fill a fixed
// height; but no higher than `most`, and not so low that its axis cannot be read.
void FitHeight(Picture& picture, const PlotExtent& extent, const PlotRect& rect, double exaggeration,
               bool metres) {
  const double needed = ExaggeratedPlotHeight(extent, rect, picture.style.xTickRoom, picture.style.hTickRoom,
                                              exaggeration, metres);
  const double height = std::clamp(needed, kLeastPlotHeight, rect.height);
  picture.area.setHeight(picture.area.height() - rect.height + height);
}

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
  if (exaggeration > 0 && extent && rect) FitHeight(picture, *extent, *rect, exaggeration, profile.metres);
  if (exaggeration > 0) {
    picture.labels.exaggeration = exaggeration;
    picture.labels.exaggerationNote = QString::fromStdString(report_texts::ExaggerationNote(exaggeration));
  }
  return picture;
}

}  // namespace

QImage ProfilePictureImage(const ReportProfile& profile, double width, double exaggeration, double scale) {
  const Picture picture = MakePicture(profile, width, exaggeration);
  const QSizeF points = picture.area.size() * kPointsPerPixel;
  QImage image((points * scale).toSize(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.scale(scale * kPointsPerPixel, scale * kPointsPerPixel);
  PaintProfile(painter, picture.area, picture.plot, picture.labels, picture.style);
  return image;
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
