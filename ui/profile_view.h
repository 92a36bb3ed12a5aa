#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <vector>

#include "plot/paint/profile_paint.h"
#include "plot/profile_plot.h"
#include "ui/profile_export.h"
#include "ui/profile_report.h"
#include "ui/report_fields_dialog.h"

class QContextMenuEvent;
class QPainter;

namespace quelvar {

// Where the profile view goes in a client area of this size: the larger band the window has grown
// beyond its designed area, to its right or below it (there, right of the grid, which grows downward:
// the view lines up with the controls above it at controlsLeft), or nothing while that band is too thin.
QRect ProfileViewArea(QSize client, QSize designed, int controlsLeft);

// The loaded profile drawn as a line with markers, and after a calculation the mean-slope line with
// the areas between it and the profile shaded (equal, when the profile starts at distance 0). Its
// context menu saves the picture (profile_export.h).
class ProfileView : public QWidget {
  Q_OBJECT

 public:
  explicit ProfileView(QWidget* parent = nullptr);

  // A load from the file named (where the export suggests to save the picture): the previous result goes.
  void SetProfile(std::vector<PlotPoint> nodes, const QString& file = {});
  void ClearProfile();  // nothing loaded: a hint shows instead
  // A calculation: the result texts and the slope in per mille, for distances in metres or km, of the
  // profile file named (in the system's encoding; the report reads it again).
  void SetResult(const QString& length, const QString& slope, double slopePerMille, bool metres,
                 std::string file = {});
  void SetDistanceInMetres(bool metres);  // the distance axis follows the unit box
  // The loaded profile's warnings, in the window's words: the first lines of them under the caption.
  void SetWarnings(const QStringList& warnings);
  const QStringList& Warnings() const { return warnings_; }
  // The lines under the caption: all warnings when they fit in texts::kMostWarningLines, else the
  // first of them and a line saying how many more there are.
  QStringList WarningLines() const;

  const ProfilePlot& Plot() const { return plot_; }
  bool HasResult() const { return result_.has_value(); }
  const QString& ProfileFile() const { return file_; }
  // The result's texts, unit and file: what the calculation report is made of.
  const ProfileLabels::Result* ResultTexts() const { return result_ ? &result_->texts : nullptr; }
  bool ResultInMetres() const { return result_ && result_->metres; }
  const std::string& ResultFile() const { return resultFile_; }
  bool CanReport() const { return result_ && !resultFile_.empty(); }

  // Draws the view into any rectangle of any paint device; an exported picture leaves out the
  // warnings, which are about the file rather than the profile.
  void Render(QPainter& painter, const QRect& area, bool withWarnings = true) const;

  // The export's save-file dialog. Tests put their own answer here, so no test blocks on it.
  SavePictureDialog SaveDialog1;
  // The calculation report's save-file dialog and print dialog, for tests to answer likewise.
  SaveReportDialog SaveReportDialog1;
  PrintReportDialog PrintDialog1;
  // The report's fields, asked before either (remembered for the profile's folder).
  ReportFieldsDialog ReportFieldsDialog1;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  struct Result {
    ProfileLabels::Result texts;
    double slopePerMille = 0;
    bool metres = false;
  };
  void Rebuild();

  std::vector<PlotPoint> nodes_;
  QString file_;
  std::optional<Result> result_;
  std::string resultFile_;
  bool metres_ = false;
  QStringList warnings_;
  ProfilePlot plot_;
};

}  // namespace quelvar
