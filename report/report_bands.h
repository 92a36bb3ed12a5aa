#pragma once

#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "core/report_document.h"

namespace quelvar {

// The report's look, in points.
namespace report_style {
inline constexpr int kTitlePoints = 18;
inline constexpr int kHeadingPoints = 12;
inline constexpr int kBodyPoints = 10;
inline constexpr int kTablePoints = 9;
inline constexpr int kSmallPoints = 8;
inline constexpr double kParagraphGap = 6;
inline constexpr double kSectionGap = 14;
inline constexpr double kIndent = 12;
}  // namespace report_style

// A table: a caption above it, the header on every page it runs over (under the continuation's
// caption), a row per `cells` call. A row with fewer cells than columns lets its last cell run over
// the rest. Cells wrap within their column.
struct TableColumn {
  QString header;  // marked
  double width;    // points; the last column takes what the others leave
  bool alignRight;
};
using TableRow = std::function<std::vector<QString>(int row)>;
struct ReportTable {
  QString caption;    // "表1 ..."
  QString continued;  // "续表1 ..." with the profile's name, above the header on each later page
  std::vector<TableColumn> columns;
  int rowCount = 0;
  TableRow cells;
};

// A row of the working: what is computed, its value flush right in one column, its unit after it.
struct ValueRow {
  QString label;  // marked
  QString value;
  QString unit;  // marked
};

// A formula as a fraction: left, then numerator over denominator, then right (all marked).
struct Fraction {
  QString left;
  QString numerator;
  QString denominator;
  QString right;
};

// The kinds of band the report is made of, in the order they are given: the layout says what the
// report holds, a writer of this interface how it looks on its medium (the pages of a PDF or a
// printer, an editable text). Texts may mark sub- and superscripts (rich_text.h).
class ReportBands {
 public:
  virtual ~ReportBands() = default;
  // The report's title, centred: a newline starts a new line, each line wraps.
  virtual void Title(const QString& title) = 0;
  // A section's heading, kept on the page of what follows it.
  virtual void Heading(const QString& text, int points = report_style::kHeadingPoints) = 0;
  virtual void Paragraph(const QString& marked, int points = report_style::kBodyPoints,
                         double indent = 0) = 0;
  // Rows of "label：value", the labels in one column, each value wrapped beside its label; an empty
  // value is a blank line to fill in by hand.
  virtual void Fields(const std::vector<std::pair<QString, QString>>& fields) = 0;
  // The rows with a small note under them (none when empty), kept together on one page.
  virtual void Values(const std::vector<ValueRow>& rows, const QString& note) = 0;
  virtual void Formula(const Fraction& formula) = 0;
  // A framed line of texts (the result), each pair a label and its value.
  virtual void Framed(const std::vector<std::pair<QString, QString>>& texts) = 0;
  virtual void Table(const ReportTable& table) = 0;
  // The profile picture at the stated exaggeration (0: the nice one that fits).
  virtual void Picture(const ReportProfile& profile, double exaggeration) = 0;
  // 计算 / 校核 / 审查, each with a blank to sign on and one for the date.
  virtual void Signatures() = 0;
  virtual void NewPage() = 0;
  // The page the next band goes on, from 1; 0 where pages are the reader's (an editable text).
  virtual int PageOf() const { return 0; }
};

}  // namespace quelvar
