#include "report/profile_section.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/failure.h"
#include "core/number_text.h"
#include "report/report_texts.h"

namespace quelvar {
namespace {

namespace texts = report_texts;
using namespace report_style;

constexpr int kWorkingDecimals = 4;
constexpr int kStepDecimals = 2;  // as the grid shows distances
constexpr int kMostFileDecimals = 8;

QString Utf8(const char* text) { return QString::fromUtf8(text); }
QString Utf8(const std::string& text) { return QString::fromStdString(text); }
std::string Fixed(Extended value, int decimals) { return FormatFixed(value, 0, decimals); }

constexpr int kMostDecimals = 12;
constexpr double kLeastShownDigits = 1e5;  // a small value keeps five significant digits

// A value of the working: four decimals, more for a small one (the square of a short reach in km²).
std::string Shown(Extended value) {
  const double magnitude = std::abs(ApproximateDouble(value.Bits()));
  int decimals = kWorkingDecimals;
  while (magnitude > 0 && decimals < kMostDecimals &&
         magnitude * std::pow(10.0, decimals) < kLeastShownDigits)
    ++decimals;
  return Fixed(value, decimals);
}

// A printed value read back as a reviewer reads it.
Extended Read(const std::string& text) { return TextToReal(text).value; }

int DecimalsOf(const std::string& text) {
  const std::size_t point = text.find('.');
  return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

// The square of a printed length, every digit of it: a reviewer squares the printed L, and the
// slope divided by a rounded square would differ from the one divided by the exact square.
std::string ExactSquare(const std::string& length) {
  const Extended value = Read(length);
  std::string text = Fixed(value * value, std::min(2 * DecimalsOf(length), kMostDecimals));
  while (DecimalsOf(text) > kWorkingDecimals && text.back() == '0') text.pop_back();
  return text;
}

// The printed value, marked unless a reviewer's recomputation from the printed values it follows from
// gives it to its last digit; `marked` tells that one was.
template <class Recompute>
std::string Verified(const std::string& printed, Recompute recompute, bool& marked) {
  const int decimals = DecimalsOf(printed);
  try {
    if (Fixed(recompute(), decimals) == printed) return printed;
  } catch (const Failure&) {  // nothing to divide by in the printed values: they cannot give it
  }
  marked = true;
  return printed + texts::kMoreDigits;
}

// The working as printed, each derived value checked against what its printed operands give: a value
// whose recomputation from the printed ones differs in the last digit is marked, and the note says so.
class Working {
 public:
  explicit Working(const ReportProfile& profile) : profile_(profile) {}

  std::vector<ValueRow> Rows() {
    const SlopeWorking& w = profile_.working;
    const bool m = profile_.metres;
    std::vector<ValueRow> rows = {{Utf8(texts::kNodeCount), QString::number(profile_.NodeCount()), ""}};
    const std::string length = Shown(w.lengthKm);
    if (m) rows.push_back({Utf8(texts::kLastDistanceM), Utf8(Shown(w.length)), Utf8(texts::kM)});
    rows.push_back({Utf8(m ? texts::kLengthM : texts::kLengthKm), Utf8(length), Utf8(texts::kKm)});
    const std::string sum = Shown(w.segments.back().sum.ToExtended());
    rows.push_back({Utf8(texts::kSum), Utf8(sum), Utf8(texts::kMetreKm)});
    const Extended first = Read(FirstElevation());
    const std::string twice = Shown(w.scaledTwiceFirstLength);
    rows.push_back({Utf8(texts::kTwice),
                    Checked(twice, [&] { return Extended::FromInt(2) * first * Read(length); }),
                    Utf8(texts::kMetreKm)});
    const std::string difference = Shown(w.difference);
    rows.push_back({Utf8(texts::kNumerator), Checked(difference, [&] { return Read(sum) - Read(twice); }),
                    Utf8(texts::kMetreKm)});
    // In metres the program squares the metres; the kilometres' square is what the reviewer divides by.
    const std::string square = ExactSquare(length);
    rows.push_back({Utf8(texts::kLengthSquared), Checked(square, [&] { return Read(length) * Read(length); }),
                    Utf8(texts::kSquareKm)});
    const std::string slope = Fixed(w.slope.ToExtended(), kWorkingDecimals);
    rows.push_back({Utf8(texts::kSlope), Checked(slope, [&] { return Read(difference) / Read(square); }),
                    Utf8(texts::kPerMille)});
    return rows;
  }
  bool Marked() const { return marked_; }

  // The first node's elevation as the table prints it.
  std::string FirstElevation() const;

 private:
  template <class Recompute>
  QString Checked(const std::string& printed, Recompute recompute) {
    return Utf8(Verified(printed, recompute, marked_));
  }

  const ReportProfile& profile_;
  bool marked_ = false;
};

// Whether the table prints the file's texts: where a node has more decimals than the grid shows, the
// grid's texts are not the values the computation used.
bool ShowsFileTexts(const ReportProfile& profile) {
  return std::any_of(profile.warnings.begin(), profile.warnings.end(), [](const ProfileWarning& w) {
    return w.check == ProfileCheck::kDistancesShownOtherwise ||
           w.check == ProfileCheck::kElevationsShownOtherwise;
  });
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

std::string NodeDistance(const ReportProfile& profile, std::size_t node) {
  return ShowsFileTexts(profile) ? Trimmed(profile.fileTexts[node].distance) : profile.distances[node];
}
std::string NodeElevation(const ReportProfile& profile, std::size_t node) {
  return ShowsFileTexts(profile) ? Trimmed(profile.fileTexts[node].elevation) : profile.elevations[node];
}

std::string Working::FirstElevation() const { return NodeElevation(profile_, 0); }

// The decimals the steps need to show the distances' differences whole: the most any distance has.
int StepDecimals(const ReportProfile& profile) {
  if (!ShowsFileTexts(profile)) return kStepDecimals;
  int decimals = kStepDecimals;
  for (std::size_t i = 0; i < profile.fileTexts.size(); ++i) {
    const std::string text = NodeDistance(profile, i);
    const std::size_t point = text.find('.');
    if (point != std::string::npos) decimals = std::max(decimals, static_cast<int>(text.size() - point - 1));
  }
  return std::min(decimals, kMostFileDecimals);
}

void AddMethod(ReportBands& bands, bool metres) {
  bands.Heading(Utf8(texts::kMethodHeading));
  bands.Paragraph(Utf8(texts::kBasis));
  bands.Paragraph(Utf8(texts::kMethodLine));
  bands.Formula({Utf8(texts::kFormulaLeft), Utf8(texts::kFormulaNumerator), Utf8(texts::kFormulaDenominator),
                 Utf8(texts::kFormulaRight)});
  bands.Paragraph(Utf8(metres ? texts::kWhereM : texts::kWhereKm));
}

void AddWorking(ReportBands& bands, const ReportProfile& profile) {
  const QString perMille = Utf8(texts::kPerMille);
  bands.Heading(Utf8(texts::kWorkingHeading));
  Working working(profile);
  const std::vector<ValueRow> rows = working.Rows();  // before Marked() can tell
  bands.Values(rows, Utf8(working.Marked() ? texts::kWorkingNoteMarked : texts::kWorkingNote));
  // The result texts exactly as the window's boxes show them.
  bands.Framed({{Utf8(texts::kResult), ""},
                {Utf8(texts::kResultLength), Utf8(profile.length)},
                {Utf8(texts::kResultSlope), Utf8(profile.slope)}});
  const OriginRead& origin = profile.origin;
  const bool known = origin.state == OriginState::kFound;  // a node file changed since: F may not hold
  bands.Paragraph(Utf8(texts::Conclusion(profile.length, profile.slope, known ? origin.origin.areaKm2 : "")));
  bands.Paragraph(Utf8(texts::kComparisons));
  bands.Values(
      {
          {Utf8(texts::kEndToEnd), Utf8(Fixed(profile.endToEndSlope, kWorkingDecimals)), perMille},
          {Utf8(texts::kTenEightyFive),
           profile.tenEightyFive ? Utf8(Fixed(*profile.tenEightyFive, kWorkingDecimals)) : Utf8(texts::kNone),
           profile.tenEightyFive ? perMille : Utf8(texts::kNotApplicable)},
      },
      {});
}

void AddChecks(ReportBands& bands, const ReportProfile& profile) {
  bands.Heading(Utf8(texts::kChecksHeading));
  if (profile.warnings.empty()) bands.Paragraph(Utf8(texts::kNoWarnings), kBodyPoints, kIndent);
  int number = 0;
  for (const ProfileWarning& warning : profile.warnings) {
    bands.Paragraph(QString::number(++number) + ". " + Utf8(texts::ProfileWarningText(warning)), kBodyPoints,
                    kIndent);
  }
}

void AddNodeTable(ReportBands& bands, const ReportProfile& profile, int number, const std::string& name) {
  const bool m = profile.metres;
  bands.Heading(Utf8(texts::kNodesHeading));
  if (ShowsFileTexts(profile)) bands.Paragraph(Utf8(texts::kFileValuesNote), kSmallPoints);
  const int stepDecimals = StepDecimals(profile);
  ReportTable table;
  table.caption = Utf8(texts::NodeTable(number, name));
  table.continued = Utf8(texts::Continued(number, name));
  table.columns = {
      {Utf8(texts::kRowColumn), 36, true},
      {Utf8(m ? texts::kDistanceColumnM : texts::kDistanceColumnKm), 80, true},
      {Utf8(texts::kElevationColumn), 76, true},
      {Utf8(m ? texts::kStepColumnM : texts::kStepColumnKm), 76, true},
      {Utf8(texts::kTermColumn), 128, true},
      {Utf8(texts::kSumColumn), 0, true},
  };
  // Each row's step, term and running sum from the printed values before them, or marked.
  auto rows = std::make_shared<std::vector<std::vector<QString>>>();
  bool marked = false;
  std::string previousSum;
  const Extended scale = m ? profile.working.thousandth : Extended::FromInt(1);
  for (int i = 0; i < profile.NodeCount(); ++i) {
    const auto node = static_cast<std::size_t>(i);
    const std::string x = NodeDistance(profile, node), h = NodeElevation(profile, node);
    std::vector<QString> cells = {QString::number(i + 1), Utf8(x), Utf8(h)};
    if (i == 0) {
      cells.insert(cells.end(), {"", "", ""});
      rows->push_back(std::move(cells));
      continue;
    }
    const SlopeSegment& segment = profile.working.segments[node - 1];
    const std::string previousX = NodeDistance(profile, node - 1),
                      previousH = NodeElevation(profile, node - 1);
    const std::string step = Fixed(profile.store.DX[node].ToExtended(), stepDecimals);
    const std::string term = Fixed(segment.term, kWorkingDecimals);
    const std::string sum = Fixed(segment.sum.ToExtended(), kWorkingDecimals);
    cells.push_back(Utf8(Verified(
        step, [&] { return Read(x) - Read(previousX); }, marked)));
    cells.push_back(Utf8(Verified(
        term, [&] { return (Read(previousH) + Read(h)) * Read(step) * scale; }, marked)));
    cells.push_back(Utf8(i == 1 ? sum
                                : Verified(
                                      sum, [&] { return Read(previousSum) + Read(term); }, marked)));
    previousSum = sum;
    rows->push_back(std::move(cells));
  }
  if (marked) bands.Paragraph(Utf8(texts::kTableMarked), kSmallPoints);
  table.rowCount = profile.NodeCount();
  table.cells = [rows](int i) { return (*rows)[static_cast<std::size_t>(i)]; };
  bands.Table(table);
}

}  // namespace

void AddProfileSections(ReportBands& bands, const ReportProfile& profile, double exaggeration, int figure,
                        int table, const std::string& name) {
  AddMethod(bands, profile.metres);
  AddWorking(bands, profile);
  AddChecks(bands, profile);
  bands.Heading(Utf8(texts::kPictureHeading));
  bands.Picture(profile, exaggeration);
  bands.Paragraph(Utf8(texts::Figure(figure, name)), kBodyPoints);
  bands.Paragraph(Utf8(texts::kPictureCaption), kSmallPoints);
  AddNodeTable(bands, profile, table, name);
}

}  // namespace quelvar
