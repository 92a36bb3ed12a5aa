#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <optional>

#include "plot/plot_axes.h"
#include "plot/profile_plot.h"

class QPainter;

namespace quelvar {

// How a profile picture looks: its font, its colours and every length in it, in the painter's units.
// The defaults are the window's, in screen pixels.
struct ProfileStyle {
  QFont font;

  QColor background{Qt::white};
  QColor frame{0x55, 0x55, 0x55};  // the frame, the axes and their labels
  QColor grid{0xdd, 0xdd, 0xdd};   // the tick lines across the plot, the legend's border
  QColor hint{Qt::gray};
  QColor text{Qt::black};            // the legend's and the caption's words
  QColor profile{0x15, 0x65, 0xc0};  // the profile's line and its markers' rims
  QColor marker{Qt::white};          // inside the markers
  QColor line{0xd3, 0x2f, 0x2f};
  QColor above{0x15, 0x65, 0xc0, 60};  // the profile above the line
  QColor below{0xff, 0x98, 0x00, 90};
  QColor legendBackground{255, 255, 255, 230};  // and the warnings'
  QColor warning{0xa8, 0x47, 0x00};

  // The frame's line lies this much inside the area's right and lower edges: a one-pixel line along
  // the last column and row.
  double frameInset = 1;

  // The plot rectangle: below the line of titles, beside the widest tick label, above the tick labels
  // and the distance title. The lower and right gaps count from the area's edges.
  double plotTopGap = 10;
  double plotLeftGap = 14;
  double plotBottomGap = 11;
  double plotRightGap = 15;
  double minimumPlotWidth = 40;  // a smaller plot is left out: only the frame shows
  double minimumPlotHeight = 30;

  // The axes: a tick for every so much length, the labels' distance from the plot.
  double xTickRoom = 80;
  double hTickRoom = 36;
  double xTickLabelGap = 4;  // between the plot and the distance labels' tops
  double hTickLabelGap = 6;  // between the elevation labels and the plot
  double distanceTitleGap = 6;
  double titleInset = 6;      // the elevation title from the area's left edge
  double titleTopGap = 4;     // the titles' and the caption's tops below the area's top
  double textCentreLift = 1;  // a label centred on a line sits this much higher, by eye

  // The lines and the markers of the nodes.
  double linePenWidth = 1.6;
  double profilePenWidth = 2;
  double markerPenWidth = 1.2;
  double markerRadius = 3;
  double smallMarkerRadius = 1.5;  // for more than manyNodes nodes, where large ones would merge
  std::size_t manyNodes = 150;

  // The legend in the plot's upper left corner: a row for the line's sample, one for the areas'.
  double legendLeft = 10;  // from the plot's left edge
  double legendTop = 8;
  double legendPadding = 4;  // above the first row and below the last
  double legendRowGap = 2;
  double legendSampleLeft = 6;
  double legendSampleWidth = 24;
  double legendSwatchWidth = 11;
  double legendSwatchHeight = 10;
  double legendSwatchGap = 2;
  double legendTextGap = 6;  // between the samples and the words
  double legendRightPadding = 10;

  // The warnings under the caption: flush with the plot's right edge, from this far below its top,
  // each line cut to the room beside the legend (at least minimumWarningWidth).
  double warningTop = 8;
  double warningPadding = 4;
  double minimumWarningWidth = 60;
};

// The words beside the plot besides its fixed titles.
struct ProfileLabels {
  struct Result {
    QString length;  // as the window's result boxes show them
    QString slope;
  };
  bool distanceInMetres = false;  // the distance axis's unit
  std::optional<Result> result;   // the caption, after a calculation
  QStringList warnings;           // the lines under the caption, each cut to fit; none: nothing there
  // A report's picture: the vertical exaggeration its axes keep exactly (MakeExaggeratedAxes), and the
  // words that state it, flush right on the line of the distance title. None: the axes fill the plot.
  std::optional<double> exaggeration;
  QString exaggerationNote;
};

// Where PaintProfile puts the plot within area, in the painter's units; nothing when too little room
// is left for one (only the frame shows then).
std::optional<PlotRect> ProfilePlotRect(const QRectF& area, const ProfileStyle& style);

// Draws the plot into area: a frame, the axes with round ticks, the two kinds of area, the mean-slope
// line, the profile with its nodes, the legend, the caption and the warnings; without nodes, a hint. Needs
// only a painter, so a window, an image, an SVG file or a printed page can show the same picture.
void PaintProfile(QPainter& painter, const QRectF& area, const ProfilePlot& plot, const ProfileLabels& labels,
                  const ProfileStyle& style);

}  // namespace quelvar
