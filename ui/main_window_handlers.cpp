// The file name box, the browse, calculate and exit buttons.
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "core/length_and_slope.h"
#include "core/node_file.h"
#include "core/profile_checks.h"
#include "report/report_texts.h"
#include "ui/gb2312.h"
#include "ui/main_window.h"
#include "ui/main_window_origin.h"

#include <utility>
#include "report/file_name.h"
#include "ui/node_file_dialog.h"
#include "ui/profile_view.h"
#include "ui/program_state.h"
#include "ui/string_grid_widget.h"
#include "ui/window_texts.h"

namespace quelvar {
namespace {

// What follows the last path separator: "" for an empty text or one that ends in a separator.
QString FileNamePart(const QString& path) {
#ifdef Q_OS_WIN
  const qsizetype separator =
      std::max({path.lastIndexOf('\\'), path.lastIndexOf(':'), path.lastIndexOf('/')});
#else
  const qsizetype separator = path.lastIndexOf('/');
#endif
  return path.mid(separator + 1);
}

}  // namespace

std::string TForm1::FileName() const { return SystemName(Edit1->text()); }

bool TForm1::UnitIsMetres() const {
  return ComboBox1->findText(ComboBox1->currentText(), Qt::MatchExactly) == 1;
}

// The grid shows at least one data row, also with no row in use.
void TForm1::SetGridRowCount(int rows) { jdxh->SetRowCount(std::max(rows, 2)); }

void TForm1::Edit1Change() {
  loadFailed_ = false;
  rounded_.reset();
  warnings_.clear();
  importNotices_.clear();
  QStringList importNotices = std::exchange(pendingImportNotices_, {});  // an import's, for this load
  unitWarnings_ = {};
  SetResultsCurrent(false);  // they belong to the profile shown before
  jdxh->setEnabled(true);
  for (int r = 1; r <= NodeCount + 1; ++r) {
    jdxh->SetCell(1, r, "");
    jdxh->SetCell(2, r, "");
  }
  ProfileView1->ClearProfile();  // the drawing follows the grid: only a loaded profile shows
  ShowWarnings();                // none until the file has loaded
  loaded_ = FileStamp();
  origin_ = {};
  if (QFileInfo(Edit1->text()).isFile()) {
    loadFailed_ = true;
    std::vector<NodeTexts> fileTexts;
    LoadNodeFile(FileName(), Profile, *jdxh, &fileTexts, &loaded_);
    loadFailed_ = false;
    warnings_ = CheckProfileData(Profile, fileTexts, *jdxh);
    for (const bool metres : {false, true}) unitWarnings_[metres] = CheckUnit(Profile, metres);
    NoteRoundedNumbers(fileTexts);
    TakeOrigin();
    importNotices_ = std::move(importNotices);
    ShowLoadedProfile();
    Modified = false;  // the grid shows the file as it is on disk
    Button1->setEnabled(true);
    if (NodeCount < 2) Button1->setEnabled(false);
    SetGridRowCount(NodeCount + 1);
  } else {
    SetGridRowCount(1001);
    Button1->setEnabled(false);
  }
  if (FileNamePart(Edit1->text()).isEmpty()) jdxh->setEnabled(false);
}

void TForm1::ShowLoadedProfile() {
  ProfileView1->SetProfile(PlotNodes(Profile), Edit1->text());
  ShowWarnings();
}

QStringList TForm1::Warnings() const {
  QStringList texts;
  for (const ProfileWarning& warning : warnings_)
    texts << QString::fromStdString(report_texts::ProfileWarningText(warning));
  if (const std::optional<ProfileCheck> unit = unitWarnings_[UnitIsMetres()])
    texts << QString::fromStdString(report_texts::ProfileWarningText({*unit, {}}));
  if (const QString origin = OriginWarning(origin_, Edit1->text()); !origin.isEmpty()) texts << origin;
  return texts + importNotices_;
}

// The warnings follow the load and the unit box; the tooltip of a profile without them is empty.
void TForm1::ShowWarnings() {
  const QStringList warnings = Warnings();
  ProfileView1->SetWarnings(warnings);
  Edit3->setToolTip(warnings.isEmpty()
                        ? QString()
                        : QString::fromUtf8(texts::kWarningsHeading) + '\n' + warnings.join('\n'));
}

// The rows come from the load's own check, which the calculator's summary words as its warning.
void TForm1::NoteRoundedNumbers(const std::vector<NodeTexts>& fileTexts) {
  for (const ProfileWarning& warning : warnings_) {
    const bool elevation = warning.check == ProfileCheck::kElevationsShownOtherwise;
    if ((warning.check != ProfileCheck::kDistancesShownOtherwise && !elevation) || warning.rows.empty())
      continue;
    const int row = warning.rows.front();
    if (rounded_ && rounded_->row <= row) continue;  // the distance first when both are in one row
    const NodeTexts& file = fileTexts[static_cast<std::size_t>(row - 1)];
    rounded_ = RoundedNumber{row, elevation, elevation ? file.elevation : file.distance,
                             TrimTrailingZeros(jdxh->Cell(elevation ? 2 : 1, row))};
  }
}

void TForm1::SetResultsCurrent(bool current) {
  resultsCurrent_ = current;
  QPalette palette = resultPalette_;
  if (!current) {
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
      palette.setColor(group, QPalette::Text, resultPalette_.color(QPalette::Disabled, QPalette::Text));
    }
  }
  Edit2->setPalette(palette);
  Edit3->setPalette(palette);
}

void TForm1::SpeedButton1Click() {
  const QString chosen = OpenDialog1(this, Edit1->text());
  if (!chosen.isEmpty()) OpenChosenFile(chosen);
}

void TForm1::OpenChosenFile(const QString& path) {
  if (IsTableFileName(path) && QFileInfo(path).isFile()) {
    ImportTable(path);
  } else {
    Edit1->setText(path);  // the same text again is no change: no reload
  }
}

void TForm1::Button1Click() {
  const bool metres = UnitIsMetres();
  const SlopeWorking result = WorkLengthAndSlope(Profile, metres);
  Edit2->setText(FromGb2312(result.texts.length));
  Edit3->setText(FromGb2312(result.texts.slope));
  SetResultsCurrent(true);
  ProfileView1->SetResult(Edit2->text(), Edit3->text(), ApproximateDouble(result.slope.ToExtended().Bits()),
                          metres, FileName());
}

void TForm1::Button2Click() { close(); }

}  // namespace quelvar
