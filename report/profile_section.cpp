#include "report/profile_section.h"

#include <QPainter>
#include <memory>

#include "core/number_text.h"
#include "report/report_bands.h"
#include "report/report_fonts.h"
#include "report/report_picture.h"
#include "report/report_texts.h"
#include "report/rich_text.h"

namespace quelvar {
namespace {

namespace texts = report_texts;
using namespace report_style;

constexpr int kWorkingDecimals = 4;
constexpr int kSlopeDecimals = 6;
constexpr int kStepDecimals = 2;       // as the grid shows distances
constexpr double kValueColumn = 0.72;  // of the width: where the working's values end
constexpr double kUnitGap = 5;
constexpr double kIndent = 12;
constexpr double kResultPadding = 8;

QString Utf8(const char* text) { return QString::fromUtf8(text); }
QString Utf8(const std::string& text) { return QString::fromStdString(text); }
QString Fixed(Extended value, int decimals) {
  return QString::fromStdString(FormatFixed(value, 0, decimals));
}

// A row of the working: what is computed, its value flush right in one column, its unit after it.
struct ValueRow {
  QString label;  // marked
  QString value;
  QString unit;
};

void AddValueRows(PageFlow& flow, const std::vector<ValueRow>& rows) {
  const QFont font = ReportFont(kBodyPoints);
  const double valueRight = flow.Width() * kValueColumn;
  for (const ValueRow& row : rows) {
    auto label = std::make_shared<RichText>(row.label, font);
    auto value = std::make_shared<RichText>(row.value, font);
    auto unit = std::make_shared<RichText>(row.unit, font);
    flow.Add(label->LineHeight(), [=](QPainter& painter, QPointF at) {
      const double baseline = at.y() + label->Ascent();
      label->Paint(painter, QPointF(at.x() + kIndent, baseline));
      value->Paint(painter, QPointF(at.x() + valueRight - value->Width(), baseline));
      unit->Paint(painter, QPointF(at.x() + valueRight + kUnitGap, baseline));
    });
  }
  flow.Gap(kParagraphGap);
}

void AddMethod(PageFlow& flow, bool metres) {
  AddHeading(flow, Utf8(texts::kMethodHeading));
  AddParagraph(flow, Utf8(texts::kMethodLine));
  // The formula as a fraction: J = numerator over L², centred.
  const QFont font = ReportFont(kHeadingPoints);
  auto left = std::make_shared<RichText>(Utf8(texts::kFormulaLeft), font);
  auto numerator =
      std::make_shared<RichText>(Utf8(metres ? texts::kFormulaNumeratorM : texts::kFormulaNumeratorKm), font);
  auto denominator = std::make_shared<RichText>(Utf8(texts::kFormulaDenominator), font);
  auto right = std::make_shared<RichText>(Utf8(texts::kFormulaRight), font);
  const double gap = 3;
  const double height = numerator->Height() + denominator->Height() + 2 * gap + kParagraphGap;
  const double width = flow.Width();
  flow.Add(height, [=](QPainter& painter, QPointF at) {
    const double total = left->Width() + numerator->Width() + right->Width();
    const double x = at.x() + (width - total) / 2;
    const double bar = at.y() + numerator->Height() + gap;
    numerator->Paint(painter, QPointF(x + left->Width(), at.y() + numerator->Ascent()));
    painter.setPen(QPen(Qt::black, 0.7));
    painter.drawLine(QPointF(x + left->Width(), bar), QPointF(x + left->Width() + numerator->Width(), bar));
    denominator->Paint(painter, QPointF(x + left->Width() + (numerator->Width() - denominator->Width()) / 2,
                                        bar + gap + denominator->Ascent()));
    const double middle = bar + left->Ascent() / 2 - left->Descent() / 2;
    left->Paint(painter, QPointF(x, middle));
    right->Paint(painter, QPointF(x + left->Width() + numerator->Width(), middle));
  });
  AddParagraph(flow, Utf8(metres ? texts::kWhereM : texts::kWhereKm));
}

// The result texts, framed, exactly as the window's boxes show them.
void AddResult(PageFlow& flow, const ReportProfile& profile) {
  const QFont font = ReportFont(kHeadingPoints);
  auto caption = std::make_shared<RichText>(Utf8(texts::kResult), font);
  auto lengthLabel = std::make_shared<RichText>(Utf8(texts::kResultLength), font);
  auto slopeLabel = std::make_shared<RichText>(Utf8(texts::kResultSlope), font);
  auto length = std::make_shared<RichText>(Utf8(profile.length), font);
  auto slope = std::make_shared<RichText>(Utf8(profile.slope), font);
  const double height = caption->Height() + 2 * kResultPadding;
  const double width = flow.Width();
  flow.Add(height + kParagraphGap, [=](QPainter& painter, QPointF at) {
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(QRectF(at, QSizeF(width, height)));
    const double baseline = at.y() + kResultPadding + caption->Ascent();
    double x = at.x() + kIndent;
    caption->Paint(painter, QPointF(x, baseline));
    x += caption->Width() + 3 * kIndent;
    lengthLabel->Paint(painter, QPointF(x, baseline));
    x += lengthLabel->Width() + kIndent;
    length->Paint(painter, QPointF(x, baseline));
    x += length->Width() + 3 * kIndent;
    slopeLabel->Paint(painter, QPointF(x, baseline));
    x += slopeLabel->Width() + kIndent;
    slope->Paint(painter, QPointF(x, baseline));
  });
}

void AddWorking(PageFlow& flow, const ReportProfile& profile) {
  const SlopeWorking& w = profile.working;
  const bool m = profile.metres;
  const QString distanceUnit = Utf8(m ? texts::kM : texts::kKm);
  const QString perMille = Utf8(texts::kPerMille);
  AddHeading(flow, Utf8(texts::kWorkingHeading));
  std::vector<ValueRow> rows = {
      {Utf8(texts::kNodeCount), QString::number(profile.NodeCount()), ""},
      {Utf8(m ? texts::kLengthM : texts::kLengthKm), Fixed(w.length, kWorkingDecimals), distanceUnit},
      {Utf8(m ? texts::kSumM : texts::kSumKm), Fixed(w.segments.back().sum.ToExtended(), kWorkingDecimals),
       ""},
      {Utf8(m ? texts::kTwiceM : texts::kTwiceKm), Fixed(w.scaledTwiceFirstLength, kWorkingDecimals), ""},
      {Utf8(m ? texts::kNumeratorM : texts::kNumeratorKm), Fixed(w.numerator, kWorkingDecimals), ""},
      {Utf8(texts::kLengthSquared), Fixed(w.lengthSquared, kWorkingDecimals), ""},
      {Utf8(texts::kSlope), Fixed(w.slope.ToExtended(), kSlopeDecimals), perMille},
  };
  if (m) rows.push_back({Utf8(texts::kLengthInKm), Fixed(w.lengthKm, kWorkingDecimals), Utf8(texts::kKm)});
  AddValueRows(flow, rows);
  AddParagraph(flow, Utf8(texts::kWorkingNote), kSmallPoints, kIndent);
  AddResult(flow, profile);
  AddParagraph(flow, Utf8(texts::kComparisons));
  AddValueRows(
      flow, {
                {Utf8(texts::kEndToEnd), Fixed(profile.endToEndSlope, kWorkingDecimals), perMille},
                {Utf8(texts::kTenEightyFive),
                 profile.tenEightyFive ? Fixed(*profile.tenEightyFive, kWorkingDecimals) : Utf8(texts::kNone),
                 profile.tenEightyFive ? perMille : Utf8(texts::kNotApplicable)},
            });
}

void AddChecks(PageFlow& flow, const ReportProfile& profile) {
  AddHeading(flow, Utf8(texts::kChecksHeading));
  if (profile.warnings.empty()) AddParagraph(flow, Utf8(texts::kNoWarnings), kBodyPoints, kIndent);
  int number = 0;
  for (const ProfileWarning& warning : profile.warnings) {
    AddParagraph(flow, QString::number(++number) + ". " + Utf8(texts::ProfileWarningText(warning)),
                 kBodyPoints, kIndent);
  }
}

void AddNodeTable(PageFlow& flow, const ReportProfile& profile) {
  const bool m = profile.metres;
  AddHeading(flow, Utf8(texts::kNodesHeading));
  const std::vector<TableColumn> columns = {
      {Utf8(texts::kRowColumn), 40, true},
      {Utf8(m ? texts::kDistanceColumnM : texts::kDistanceColumnKm), 82, true},
      {Utf8(texts::kElevationColumn), 78, true},
      {Utf8(m ? texts::kStepColumnM : texts::kStepColumnKm), 78, true},
      {Utf8(m ? texts::kTermColumnM : texts::kTermColumnKm), 112, true},
      {Utf8(texts::kSumColumn), 0, true},
  };
  AddTable(flow, columns, profile.NodeCount(), [&profile](int i) {
    const auto node = static_cast<std::size_t>(i);
    std::vector<QString> cells = {QString::number(i + 1), Utf8(profile.distances[node]),
                                  Utf8(profile.elevations[node])};
    if (i > 0) {
      const SlopeSegment& segment = profile.working.segments[node - 1];
      cells.push_back(Fixed(profile.store.DX[node].ToExtended(), kStepDecimals));
      cells.push_back(Fixed(segment.term, kWorkingDecimals));
      cells.push_back(Fixed(segment.sum.ToExtended(), kWorkingDecimals));
    } else {
      cells.insert(cells.end(), {"", "", ""});
    }
    return cells;
  });
}

}  // namespace

void AddProfileSections(PageFlow& flow, const ReportProfile& profile, double exaggeration) {
  AddMethod(flow, profile.metres);
  AddWorking(flow, profile);
  AddChecks(flow, profile);
  AddHeading(flow, Utf8(texts::kPictureHeading));
  AddProfilePicture(flow, profile, exaggeration);
  AddParagraph(flow, Utf8(texts::kPictureCaption), kSmallPoints);
  AddNodeTable(flow, profile);
}

}  // namespace quelvar
