/*
 * Describes a finished table read as lines for the user, in a fixed order: sheet, columns, number
 * style, unit and span of rows, then the read's own notices in the order they were recorded. It
 * works from the TableRead alone and reads nothing again.
 */
#include "ui/import_notices.h"

#include "ui/import_texts.h"

namespace quelvar {
namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// Indexes count from 0 but are shown from 1, so index 2 reads 第3列. The name is filled in last, so
// a percent sign in it is not taken for a place to fill.
QString Column(const ChosenColumn& column) {
  return column.name.empty()
             ? Text(texts::kChooserColumn).arg(column.index + 1)
             : Text(texts::kNoticeColumnNamed).arg(column.index + 1).arg(QString::fromStdString(column.name));
}

QString Numbers(const NumberStyle& style) {
  // Indexed by DigitGrouping's numeric value, so the order must follow that enum; kNone is
  // answered before the list is read.
  static constexpr const char* kGroupings[] = {"", ",", ".", " "};
  const QString grouping =
      style.grouping == DigitGrouping::kNone
          ? QString()
          : Text(texts::kNoticeGroupedBy).arg(Text(kGroupings[static_cast<int>(style.grouping)]));
  return Text(texts::kNoticeNumbers).arg(style.decimal == DecimalMark::kPoint ? "." : ",", grouping);
}

}  // namespace

QStringList ImportNotices(const TableRead& read, const std::string& sheet, bool spreadsheet) {
  QStringList notices;
  if (!sheet.empty())
    notices
        << Text(spreadsheet ? texts::kNoticeSheet : texts::kNoticeLayer).arg(QString::fromStdString(sheet));
  // One arg call for both columns keeps a "%2" in the first column's name from being replaced by
  // the second.
  QString columns = Text(texts::kNoticeColumns).arg(Column(read.distance), Column(read.elevation));
  if (read.headerLine > 0) columns += Text(texts::kNoticeHeader).arg(read.headerLine);
  notices << columns << Numbers(read.distance.style);
  notices << Text(read.unit == DistanceUnit::kKilometres ? texts::kNoticeUnitKm
                  : read.unit == DistanceUnit::kMetres   ? texts::kNoticeUnitM
                                                         : texts::kNoticeUnitNotNamed);
  if (!read.nodes.empty())
    notices << Text(texts::kNoticeRows)
                   .arg(read.nodes.front().line)
                   .arg(read.nodes.back().line)
                   .arg(read.nodes.size());
  for (const TableNotice& notice : read.notices) {
    const QString text = QString::fromStdString(notice.text);
    switch (notice.kind) {
      case TableNoticeKind::kSkippedRow:
        notices << Text(texts::kNoticeSkipped).arg(notice.line).arg(text);
        break;
      case TableNoticeKind::kBedChosen:
        notices << Text(texts::kNoticeBed);
        break;
      case TableNoticeKind::kNearDecimal:
        notices << Text(texts::kNoticeNearDecimal).arg(notice.line).arg(text);
        break;
      case TableNoticeKind::kConverted:
        notices << Text(texts::kNoticeConverted);
        break;
      default:
        break;  // the columns, numbers, unit and rows, said above
    }
  }
  return notices;
}

}  // namespace quelvar
