/*
 * Turns a report document into an ordered run of calls on a ReportBands, in one form for a single
 * profile and another for a list. Both forms open with title, fields and signatures, and leave the
 * body of a profile to AddProfileSections. The list form adds contents and a summary table. The
 * start pages it returns can be passed to a second run, whose contents then print them, provided
 * that run gets the same document and page size.
 */
#include "report/report_layout.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <set>

#include "core/number_text.h"
#include "report/file_name.h"
#include "report/profile_section.h"
#include "report/report_texts.h"

namespace quelvar {
namespace {

namespace texts = report_texts;
using namespace report_style;
using FieldList = std::vector<std::pair<QString, QString>>;

QString Utf8(const char* text) { return QString::fromUtf8(text); }
QString Utf8(const std::string& text) { return QString::fromStdString(text); }
QString Label(const char* text) { return Utf8(text) + Utf8(texts::kLabelEnd); }
// A path in the system's encoding, for showing.
QString PathText(const std::string& path) { return NameText(path); }
QString TimeText(std::int64_t seconds, const char* format) {
  return QDateTime::fromSecsSinceEpoch(seconds).toString(QString::fromLatin1(format));
}

QString UnitText(bool metres) { return Utf8(metres ? texts::kUnitM : texts::kUnitKm); }
QString ProgramText() { return Utf8(texts::kProgramName) + " " + QStringLiteral(QUELVAR_VERSION); }
QString DateText(const ReportDocument& document) { return TimeText(document.created, "yyyy-MM-dd"); }

// The design report's fields, as given: what is not is a blank line to fill in by hand.
FieldList DesignFields(const ReportFields& fields) {
  return {
      {Label(texts::kProject), Utf8(fields.project)}, {Label(texts::kStage), Utf8(fields.stage)},
      {Label(texts::kNumber), Utf8(fields.number)},   {Label(texts::kRiver), Utf8(fields.river)},
      {Label(texts::kSection), Utf8(fields.section)}, {Label(texts::kDatum), Utf8(fields.datum)},
      {Label(texts::kSource), Utf8(fields.source)},
  };
}

// Where the profile came from, as its side file says; "" without one (or with one not read).
QString OriginText(const ReportProfile& profile) {
  // Only a side file that was found or is stale is described. A DEM is taken before a table, and
  // line, outlet and area are added only to a DEM. With neither named the result is empty, even
  // when an edit date is there.
  const OriginRead& read = profile.origin;
  if (read.state != OriginState::kFound && read.state != OriginState::kStale) return {};
  const ProfileOrigin& o = read.origin;
  QString text;
  if (!o.dem.empty()) {
    // Both values go in by one arg call. With two chained calls, a "%1" inside the path would be
    // taken as the next marker and filled with the CRS.
    text = Utf8(texts::kOriginDem).arg(PathText(o.dem), Utf8(o.crs));
    if (!o.line.empty()) text += Utf8(texts::kOriginAlongLine).arg(PathText(o.line));
    if (!o.outlet.empty()) text += Utf8(texts::kOriginFromOutlet).arg(Utf8(o.outlet));
    if (!o.areaKm2.empty()) text += Utf8(texts::kOriginArea).arg(Utf8(o.areaKm2));
  } else if (!o.table.empty()) {
    text = Utf8(texts::kOriginTable).arg(PathText(o.table));
  }
  if (text.isEmpty()) return {};
  if (!o.edited.empty()) text += Utf8(texts::kOriginEdited).arg(Utf8(o.edited));
  if (read.state == OriginState::kStale) text += Utf8(texts::kOriginStale);
  return text;
}

FieldList FileFields(const ReportProfile& profile) {
  FieldList fields = {
      {Label(texts::kFile), PathText(profile.fileName)},
      {Label(texts::kFolder), PathText(profile.folder)},
      {Label(texts::kModified), TimeText(profile.modified, "yyyy-MM-dd HH:mm:ss")},
  };
  if (const QString origin = OriginText(profile); !origin.isEmpty())
    fields.push_back({Label(texts::kSource), origin});
  return fields;
}

// The folder of a profile, absolute; for one that failed, as its path gives it.
QString FolderOf(const ReportProfile& p) {
  // A failed profile's folder comes from its path alone: "/a/b/../c/x.txt" gives "/a/c". Cleaning
  // matters because AddSummary compares folders as text, and two spellings would count as two
  // folders.
  if (p.failure.empty()) return PathText(p.folder);
  return QDir::cleanPath(QFileInfo(PathText(p.path)).absolutePath());
}
QString NameOf(const ReportProfile& p) {
  return p.failure.empty() ? PathText(p.fileName) : QFileInfo(PathText(p.path)).fileName();
}

QString SlopeText(Extended slope) { return QString::fromStdString(FormatFixed(slope, 0, 4)); }

void AddSummary(ReportBands& bands, const ReportDocument& document) {
  bands.Heading(Utf8(texts::kSummaryHeading));
  std::set<QString> folders;
  for (const ReportProfile& p : document.profiles) folders.insert(FolderOf(p));
  // One folder is named once above the table, and the table holds the names alone.
  const bool oneFolder = folders.size() == 1;
  if (oneFolder) bands.Fields({{Label(texts::kSummaryFolder), *folders.begin()}});
  ReportTable table;
  table.caption = Utf8(texts::SummaryTable(1));
  table.continued = Utf8(texts::Continued(1, texts::kSummaryHeading));
  // The fixed widths add up to 430 points. The A4 text is about 473 wide, which leaves some 43 for
  // the warnings, so widening a column here narrows that last one.
  table.columns = {
      {Utf8(texts::kRowColumn), 26, true},
      {Utf8(texts::kSummaryFile), 112, false},
      {Utf8(texts::kSummaryNodes), 40, true},
      {Utf8(texts::kSummaryLength), 66, true},
      {Utf8(texts::kSummarySlope), 62, true},
      {Utf8(texts::kSummaryEndToEnd), 60, true},
      {Utf8(texts::kSummaryTenEightyFive), 64, true},
      {Utf8(texts::kSummaryWarnings), 0, true},
  };
  table.rowCount = static_cast<int>(document.profiles.size());
  // The document is held by reference and must outlive any later call of `cells`; oneFolder is a
  // local, so it is copied.
  table.cells = [&document, oneFolder](int i) {
    const ReportProfile& p = document.profiles[static_cast<std::size_t>(i)];
    std::vector<QString> cells = {QString::number(i + 1), oneFolder ? NameOf(p) : PathText(p.path)};
    // A failed profile gives three cells instead of eight, so its reason runs over columns 3 to 8.
    if (!p.failure.empty()) {
      cells.push_back(Utf8(texts::kSummaryFailed) + Utf8(texts::FailureText(p.failure, p.failurePlaces)));
      return cells;
    }
    cells.insert(cells.end(),
                 {QString::number(p.NodeCount()), Utf8(p.length), Utf8(p.slope), SlopeText(p.endToEndSlope),
                  p.tenEightyFive ? SlopeText(*p.tenEightyFive) : Utf8(texts::kNone),
                  p.warnings.empty() ? Utf8(texts::kNone) : Utf8(texts::WarningCount(p.warnings.size()))});
    return cells;
  };
  bands.Table(table);
}

std::vector<int> LayOutOne(const ReportDocument& document, const ReportProfile& profile, ReportBands& bands) {
  bands.Title(Utf8(ReportTitle(document)));
  // One profile: what the program knows of its source joins the 基本资料 given.
  FieldList fields = DesignFields(document.fields);
  // File, folder and time are appended, but the source is merged into the design field of the same
  // label, which would otherwise appear twice. A given "A" and an origin "B" read "A；B"; with the
  // field left empty, "B" stands alone.
  for (auto& field : FileFields(profile)) {
    if (field.first != Label(texts::kSource)) {
      fields.push_back(std::move(field));
      continue;
    }
    for (auto& design : fields) {
      if (design.first != field.first) continue;
      design.second =
          design.second.isEmpty() ? field.second : design.second + Utf8(texts::kFieldsJoined) + field.second;
    }
  }
  fields.insert(fields.end(), {{Label(texts::kUnit), UnitText(profile.metres)},
                               {Label(texts::kElevationUnit), Utf8(texts::kElevationsInMetres)},
                               {Label(texts::kReportDate), DateText(document)},
                               {Label(texts::kProgram), ProgramText()}});
  bands.Fields(fields);
  bands.Signatures();
  // Read after the signatures, because the sections start right below them, and before
  // AddProfileSections moves on.
  const std::vector<int> pages = {bands.PageOf()};
  AddProfileSections(bands, profile, document.exaggeration, 1, 1, profile.fileName);
  return pages;
}

std::vector<int> LayOutSeveral(const ReportDocument& document, ReportBands& bands,
                               const std::vector<int>& sectionPages) {
  bands.Title(Utf8(ReportTitle(document)));
  const bool metres = !document.profiles.empty() && document.profiles.front().metres;
  FieldList fields = DesignFields(document.fields);
  fields.insert(fields.end(), {{Label(texts::kProfileCount), QString::number(document.profiles.size())},
                               {Label(texts::kUnit), UnitText(metres)},
                               {Label(texts::kElevationUnit), Utf8(texts::kElevationsInMetres)},
                               {Label(texts::kReportDate), DateText(document)},
                               {Label(texts::kProgram), ProgramText()}});
  bands.Fields(fields);
  bands.Signatures();
  // The contents: each section that follows, and its page where the pages are known.
  bands.Heading(Utf8(texts::kContentsHeading));
  std::vector<ValueRow> contents;
  int number = 0;
  for (const ReportProfile& profile : document.profiles) {
    ++number;
    if (!profile.failure.empty()) continue;
    // The entry's place among the profiles that computed, which is also its place in
    // `sectionPages`, since both loops skip the failed ones. With the second of three failed, the
    // third profile is entry 1.
    const std::size_t entry = contents.size();
    const QString page = entry < sectionPages.size() && sectionPages[entry] > 0
                             ? Utf8(texts::ContentsPage(sectionPages[entry]))
                             : QString();
    // The row is added even when its page is unknown, so the contents have the same number of rows
    // in both runs.
    contents.push_back({Utf8(texts::SectionTitle(number, profile.fileName)), page, ""});
  }
  bands.Values(contents, {});
  AddSummary(bands, document);
  std::vector<int> pages;
  number = 0;
  int figure = 0;
  for (const ReportProfile& profile : document.profiles) {
    ++number;
    if (!profile.failure.empty()) continue;
    // `number` counts every profile, to agree with the rows of the summary, while `figure` counts
    // only those that computed. With the second of three failed, the sections are 1 and 3, the
    // figures 1 and 2, and their tables start from 2 and 3.
    ++figure;
    // The break comes before PageOf, which would otherwise give the page the previous section
    // ended on.
    bands.NewPage();
    pages.push_back(bands.PageOf());
    bands.Heading(Utf8(texts::SectionTitle(number, profile.fileName)), kTitlePoints - 4);
    bands.Fields(FileFields(profile));
    // Table 1 is the summary.
    AddProfileSections(bands, profile, document.exaggeration, figure, figure + 1, profile.fileName);
  }
  return pages;
}

}  // namespace

std::string ReportTitle(const ReportDocument& document) {
  return document.title.empty() ? texts::kDefaultTitle : document.title;
}

std::string ReportTitleLine(const ReportDocument& document) {
  std::string line = ReportTitle(document);
  // Replacing byte by byte cannot hit part of a Chinese character, as neither value occurs inside
  // a longer UTF-8 sequence. A "\r\n" becomes two spaces.
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return line;
}

std::vector<int> LayOutReport(const ReportDocument& document, ReportBands& bands,
                              const std::vector<int>& sectionPages) {
  // A lone profile that failed takes the list form, whose summary table shows the reason.
  if (document.profiles.size() == 1 && document.profiles.front().failure.empty())
    return LayOutOne(document, document.profiles.front(), bands);
  return LayOutSeveral(document, bands, sectionPages);
}

}  // namespace quelvar
