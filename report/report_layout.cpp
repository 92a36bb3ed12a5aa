#include "report/report_layout.h"

#include <QDateTime>
#include <QFile>
#include <QPainter>
#include <memory>

#include "core/number_text.h"
#include "report/profile_section.h"
#include "report/report_bands.h"
#include "report/report_fonts.h"
#include "report/report_texts.h"
#include "report/rich_text.h"

namespace quelvar {
namespace {

namespace texts = report_texts;
using namespace report_style;

constexpr double kSignatureLine = 90;  // the blank to sign on
constexpr double kSignatureRowHeight = 26;

QString Utf8(const char* text) { return QString::fromUtf8(text); }
QString Utf8(const std::string& text) { return QString::fromStdString(text); }
QString Label(const char* text) { return Utf8(text) + Utf8(texts::kLabelEnd); }
// A path in the system's encoding, for showing.
QString PathText(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
QString TimeText(std::int64_t seconds, const char* format) {
  return QDateTime::fromSecsSinceEpoch(seconds).toString(QString::fromLatin1(format));
}

QString UnitText(bool metres) { return Utf8(metres ? texts::kUnitM : texts::kUnitKm); }
QString ProgramText() { return Utf8(texts::kProgramName) + " " + QStringLiteral(QUELVAR_VERSION); }
QString DateText(const ReportDocument& document) { return TimeText(document.created, "yyyy-MM-dd"); }

void AddTitle(PageFlow& flow, const ReportDocument& document) {
  auto title = std::make_shared<RichText>(Utf8(ReportTitle(document)), ReportFont(kTitlePoints));
  const double width = flow.Width();
  flow.Add(title->Height() + kSectionGap, [title, width](QPainter& painter, QPointF at) {
    title->Paint(painter, at + QPointF((width - title->Width()) / 2, title->Ascent()));
  });
}

std::vector<std::pair<QString, QString>> FileFields(const ReportProfile& profile) {
  return {
      {Label(texts::kFile), PathText(profile.fileName)},
      {Label(texts::kFolder), PathText(profile.folder)},
      {Label(texts::kModified), TimeText(profile.modified, "yyyy-MM-dd HH:mm:ss")},
  };
}

// 计算 / 校核 / 审查, each with a blank to sign on and one for the date.
void AddSignatures(PageFlow& flow) {
  const QFont font = ReportFont(kBodyPoints);
  const double width = flow.Width();
  for (const char* role : texts::kSignatures) {
    auto name = std::make_shared<RichText>(Label(role), font);
    auto date = std::make_shared<RichText>(Label(texts::kSignatureDate), font);
    flow.Add(kSignatureRowHeight, [=](QPainter& painter, QPointF at) {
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
  flow.Gap(kParagraphGap);
}

QString SlopeText(Extended slope) { return QString::fromStdString(FormatFixed(slope, 0, 4)); }

void AddSummary(PageFlow& flow, const ReportDocument& document) {
  AddHeading(flow, Utf8(texts::kSummaryHeading));
  const std::vector<TableColumn> columns = {
      {Utf8(texts::kRowColumn), 26, true},
      {Utf8(texts::kSummaryFile), 110, false, Qt::ElideLeft},
      {Utf8(texts::kSummaryNodes), 36, true},
      {Utf8(texts::kSummaryLength), 72, true},
      {Utf8(texts::kSummarySlope), 66, true},
      {Utf8(texts::kSummaryEndToEnd), 62, true},
      {Utf8(texts::kSummaryTenEightyFive), 66, true},
      {Utf8(texts::kSummaryWarnings), 0, true},
  };
  AddTable(flow, columns, static_cast<int>(document.profiles.size()), [&document](int i) {
    const ReportProfile& p = document.profiles[static_cast<std::size_t>(i)];
    std::vector<QString> cells = {QString::number(i + 1), PathText(p.path)};
    if (!p.failure.empty()) {
      cells.push_back(Utf8(texts::kSummaryFailed) + Utf8(p.failure));
      return cells;
    }
    cells.insert(cells.end(),
                 {QString::number(p.NodeCount()), Utf8(p.length), Utf8(p.slope), SlopeText(p.endToEndSlope),
                  p.tenEightyFive ? SlopeText(*p.tenEightyFive) : Utf8(texts::kNone),
                  p.warnings.empty() ? Utf8(texts::kNone) : Utf8(texts::WarningCount(p.warnings.size()))});
    return cells;
  });
}

void LayOutOne(const ReportDocument& document, const ReportProfile& profile, PageFlow& flow) {
  AddTitle(flow, document);
  std::vector<std::pair<QString, QString>> fields = FileFields(profile);
  fields.insert(fields.end(), {{Label(texts::kUnit), UnitText(profile.metres)},
                               {Label(texts::kElevationUnit), Utf8(texts::kElevationsInMetres)},
                               {Label(texts::kReportDate), DateText(document)},
                               {Label(texts::kProgram), ProgramText()}});
  AddFields(flow, fields);
  AddSignatures(flow);
  AddProfileSections(flow, profile, document.exaggeration);
}

void LayOutSeveral(const ReportDocument& document, PageFlow& flow) {
  AddTitle(flow, document);
  const bool metres = !document.profiles.empty() && document.profiles.front().metres;
  AddFields(flow, {{Label(texts::kProfileCount), QString::number(document.profiles.size())},
                   {Label(texts::kUnit), UnitText(metres)},
                   {Label(texts::kElevationUnit), Utf8(texts::kElevationsInMetres)},
                   {Label(texts::kReportDate), DateText(document)},
                   {Label(texts::kProgram), ProgramText()}});
  AddSignatures(flow);
  AddSummary(flow, document);
  int number = 0;
  for (const ReportProfile& profile : document.profiles) {
    ++number;
    if (!profile.failure.empty()) continue;
    flow.NewPage();
    AddHeading(flow, Utf8(texts::SectionTitle(number, profile.fileName)), kTitlePoints - 4);
    AddFields(flow, FileFields(profile));
    AddProfileSections(flow, profile, document.exaggeration);
  }
}

}  // namespace

std::string ReportTitle(const ReportDocument& document) {
  return document.title.empty() ? texts::kDefaultTitle : document.title;
}

void LayOutReport(const ReportDocument& document, PageFlow& flow) {
  if (document.profiles.size() == 1 && document.profiles.front().failure.empty()) {
    LayOutOne(document, document.profiles.front(), flow);
  } else {
    LayOutSeveral(document, flow);
  }
}

}  // namespace quelvar
