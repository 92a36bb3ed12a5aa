/*
 * Turns the parts of a report, such as headings, paragraphs, tables, a formula and signature rows,
 * into bands of a page flow. Each method measures its text first, then gives the flow a height
 * together with a function that paints the band at whatever position it is handed. Those functions
 * hold their texts through shared pointers, so they stay valid after the method has returned, and
 * copies of them share one text. Bands follow one another in the order of the calls, with gaps
 * added between the parts.
 */
#include "report/page_bands.h"

#include <QPainter>
#include <algorithm>
#include <memory>

#include "report/report_fonts.h"
#include "report/report_picture.h"
#include "report/report_texts.h"
#include "report/rich_text.h"

namespace quelvar {
namespace {

using namespace report_style;

constexpr double kValueColumn = 0.72;  // of the width: where the working's values end
constexpr double kUnitGap = 5;
constexpr double kResultPadding = 8;
constexpr double kBlankLine = 220;     // a field left blank, to fill in by hand
constexpr double kSignatureLine = 90;  // the blank to sign on
constexpr double kSignatureRowHeight = 26;
constexpr double kFormulaGap = 3;  // between the fraction's bar and its terms

}  // namespace

// Does not wrap: the text becomes one band however wide it is, so long text belongs in Paragraph.
// Texts are painted from their baseline, hence the ascent added to the band's top.
void PageBands::Line(const QString& marked, int points, double indent, bool keptWithNext) {
  auto line = std::make_shared<RichText>(marked, ReportFont(points));
  flow_.Add(
      line->Height() + kParagraphGap,
      [line, indent](QPainter& painter, QPointF at) {
        line->Paint(painter, at + QPointF(indent, line->Ascent()));
      },
      keptWithNext);
}

void PageBands::Title(const QString& title) {
  const QFont font = ReportFont(kTitlePoints);
  const double width = flow_.Width();
  for (const QString& text : title.split('\n')) {
    // Each given line is wrapped on its own and its pieces are centred one by one, so a line break
    // in the title is kept.
    for (const RichText& piece : RichText(text, font, false).Wrapped(width)) {
      auto line = std::make_shared<RichText>(piece);
      flow_.Add(line->LineHeight(), [line, width](QPainter& painter, QPointF at) {
        line->Paint(painter, at + QPointF((width - line->Width()) / 2, line->Ascent()));
      });
    }
  }
  flow_.Gap(kSectionGap);
}

void PageBands::Heading(const QString& text, int points) {
  flow_.Gap(kSectionGap);
  // The flag asks the flow to keep the heading with the band added after it, so a heading should
  // be followed directly by its content.
  Line(text, points, 0, true);
}

void PageBands::Paragraph(const QString& marked, int points, double indent) {
  // The indent is taken off the width here and added again when painting, so the right edge stays
  // that of the flow.
  const RichParagraph paragraph(marked, ReportFont(points), flow_.Width() - indent);
  for (std::size_t i = 0; i < paragraph.lines.size(); ++i) {
    auto line = std::make_shared<RichText>(paragraph.lines[i]);
    const bool last = i + 1 == paragraph.lines.size();
    // A band per line rather than one for the whole paragraph, so the flow can place the lines
    // separately.
    flow_.Add(last ? line->Height() : line->LineHeight(), [line, indent](QPainter& painter, QPointF at) {
      line->Paint(painter, at + QPointF(indent, line->Ascent()));
    });
  }
  flow_.Gap(kParagraphGap);
}

void PageBands::Fields(const std::vector<std::pair<QString, QString>>& fields) {
  const QFont font = ReportFont(kBodyPoints);
  double labelWidth = 0;
  // The widest label sets the column for all the fields, so it must be known before the first one
  // is added.
  for (const auto& field : fields) labelWidth = std::max(labelWidth, RichText(field.first, font).Width());
  // A flow 480 wide with labels of 100 gets the full 220; one 300 wide gets only the 200 that are
  // left.
  const double blank = std::min(kBlankLine, flow_.Width() - labelWidth);
  for (const auto& [label, value] : fields) {
    auto title = std::make_shared<RichText>(label, font);
    auto lines = std::make_shared<RichParagraph>(value, font, flow_.Width() - labelWidth, false);
    const bool empty = value.isEmpty();
    flow_.Add(std::max(lines->Height(), title->Height()) + kParagraphGap / 2,
              [title, lines, labelWidth, empty, blank](QPainter& painter, QPointF at) {
                title->Paint(painter, at + QPointF(0, title->Ascent()));
                lines->Paint(painter, at + QPointF(labelWidth, 0));
                // Only an empty value gets the rule to write on, 2 units below the label's
                // baseline.
                if (!empty) return;
                const double y = at.y() + title->Ascent() + 2;
                painter.setPen(QPen(Qt::black, 0.6));
                painter.drawLine(QPointF(at.x() + labelWidth, y), QPointF(at.x() + labelWidth + blank, y));
              });
  }
  flow_.Gap(kParagraphGap);
}

void PageBands::Values(const std::vector<ValueRow>& rows, const QString& note) {
  const QFont font = ReportFont(kBodyPoints);
  // In a flow 500 wide the values end at 360 and the units start at 365, with 135 left to wrap in.
  const double valueRight = flow_.Width() * kValueColumn;
  // The rows of a working stay together, as a reviewer reads them.
  std::vector<double> heights;
  for (const ValueRow& row : rows) {
    heights.push_back(
        std::max(RichText(row.label, font).LineHeight(),
                 RichParagraph(row.unit, font, flow_.Width() - valueRight - kUnitGap).Height()));
  }
  // Built only to be measured. Font and indent must match those given to Paragraph at the end, or
  // the room asked for will not be the room used.
  const RichParagraph noted(note, ReportFont(kSmallPoints), flow_.Width() - kIndent);
  double total = note.isEmpty() ? 0 : kParagraphGap + noted.Height();
  for (const double height : heights) total += height;
  // Must come before the first row is added, which is why the heights are worked out in a loop of
  // their own.
  flow_.KeepRoom(total);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ValueRow& row = rows[i];
    auto label = std::make_shared<RichText>(row.label, font);
    auto value = std::make_shared<RichText>(row.value, font);
    auto unit = std::make_shared<RichParagraph>(row.unit, font, flow_.Width() - valueRight - kUnitGap);
    flow_.Add(heights[i], [=](QPainter& painter, QPointF at) {
      const double baseline = at.y() + label->Ascent();
      label->Paint(painter, QPointF(at.x() + kIndent, baseline));
      value->Paint(painter, QPointF(at.x() + valueRight - value->Width(), baseline));
      unit->Paint(painter, QPointF(at.x() + valueRight + kUnitGap, at.y()));
    });
  }
  flow_.Gap(kParagraphGap);
  if (!note.isEmpty()) Paragraph(note, kSmallPoints, kIndent);
}

void PageBands::Formula(const Fraction& formula) {
  // Centred: left, the numerator over the denominator, right.
  const QFont font = ReportFont(kHeadingPoints);
  auto left = std::make_shared<RichText>(formula.left, font);
  auto numerator = std::make_shared<RichText>(formula.numerator, font);
  auto denominator = std::make_shared<RichText>(formula.denominator, font);
  auto right = std::make_shared<RichText>(formula.right, font);
  const double height = numerator->Height() + denominator->Height() + 2 * kFormulaGap + kParagraphGap;
  const double width = flow_.Width();
  flow_.Add(height, [=](QPainter& painter, QPointF at) {
    // The wider term sets the bar's length. With left 40, numerator 100, denominator 60 and right
    // 20 in a width of 400, the total is 160 and the formula starts at 120; the bar runs from 160
    // to 260 and the denominator starts at 180.
    const double over = std::max(numerator->Width(), denominator->Width());
    const double total = left->Width() + over + right->Width();
    const double x = at.x() + (width - total) / 2;
    const double bar = at.y() + numerator->Height() + kFormulaGap;
    numerator->Paint(
        painter, QPointF(x + left->Width() + (over - numerator->Width()) / 2, at.y() + numerator->Ascent()));
    painter.setPen(QPen(Qt::black, 0.7));
    painter.drawLine(QPointF(x + left->Width(), bar), QPointF(x + left->Width() + over, bar));
    denominator->Paint(painter, QPointF(x + left->Width() + (over - denominator->Width()) / 2,
                                        bar + kFormulaGap + denominator->Ascent()));
    // Centres the side texts on the bar: with ascent 12 and descent 4 the baseline lies 4 below it
    // and the text reaches 8 to either side. Both sides use the left text's metrics and so share a
    // baseline.
    const double middle = bar + left->Ascent() / 2 - left->Descent() / 2;
    left->Paint(painter, QPointF(x, middle));
    right->Paint(painter, QPointF(x + left->Width() + over, middle));
  });
}

void PageBands::Framed(const std::vector<std::pair<QString, QString>>& texts) {
  const QFont font = ReportFont(kHeadingPoints);
  std::vector<std::pair<RichText, RichText>> pieces;
  for (const auto& [label, value] : texts) pieces.emplace_back(RichText(label, font), RichText(value, font));
  auto shown = std::make_shared<const decltype(pieces)>(std::move(pieces));
  // The first label alone sets the frame's height and the baseline, so there must be at least one
  // pair.
  const double height = shown->front().first.Height() + 2 * kResultPadding;
  const double width = flow_.Width();
  flow_.Add(height + kParagraphGap, [shown, height, width](QPainter& painter, QPointF at) {
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(QRectF(at, QSizeF(width, height)));
    const double baseline = at.y() + kResultPadding + shown->front().first.Ascent();
    double x = at.x() + kIndent;
    for (const auto& [label, value] : *shown) {
      label.Paint(painter, QPointF(x, baseline));
      x += label.Width() + kIndent;
      value.Paint(painter, QPointF(x, baseline));
      // The gap after a value is three times the one after its label, so that each pair reads as a
      // unit; the pairs stay on one line without wrapping.
      x += value.Width() + 3 * kIndent;
    }
  });
}

void PageBands::Picture(const ReportProfile& profile, double exaggeration) {
  AddProfilePicture(flow_, profile, exaggeration);
}

void PageBands::Signatures() {
  const QFont font = ReportFont(kBodyPoints);
  const double width = flow_.Width();
  const QString end = QString::fromUtf8(report_texts::kLabelEnd);
  for (const char* role : report_texts::kSignatures) {
    auto name = std::make_shared<RichText>(QString::fromUtf8(role) + end, font);
    auto date = std::make_shared<RichText>(QString::fromUtf8(report_texts::kSignatureDate) + end, font);
    flow_.Add(kSignatureRowHeight, [=](QPainter& painter, QPointF at) {
      // In a row of 26 the baseline is 20 below the top and the rule 22, which leaves 4 units
      // before the next row. The date starts at half the width in each row, so the dates line up
      // whatever the roles' lengths.
      const double baseline = at.y() + kSignatureRowHeight - 6;
      name->Paint(painter, QPointF(at.x(), baseline));
      const double dateLeft = at.x() + width / 2;
      date->Paint(painter, QPointF(dateLeft, baseline));
      painter.setPen(QPen(Qt::black, 0.6));
      const double lineY = baseline + 2;
      painter.drawLine(QPointF(at.x() + name->Width(), lineY),
                       QPointF(at.x() + name->Width() + kSignatureLine, lineY));
      painter.drawLine(QPointF(dateLeft + date->Width(), lineY),
                       QPointF(dateLeft + date->Width() + kSignatureLine, lineY));
    });
  }
  flow_.Gap(kParagraphGap);
}

}  // namespace quelvar
