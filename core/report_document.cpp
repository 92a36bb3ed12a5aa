/*
 * Gathers what a report needs of one profile into a ReportProfile, with small helpers for output
 * names and the clock. LoadReportProfile has to load the node file first, since the computation,
 * the comparison slopes and the checks all work from the store, row texts and file texts which
 * that load fills. Failures of the load or the computation are not caught here: they pass to the
 * caller, which can make an entry for such a file with FailedReportProfile.
 */
#include "core/report_document.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>

#include "core/length_and_slope.h"
#include "core/node_file.h"
#include "core/platform/file_path.h"
#include "core/profile_slopes.h"
#include "core/row_table.h"

namespace quelvar {
namespace {

std::string WithoutLeadingBlanks(const std::string& text) {
  // A text of blanks only gives npos, which min turns into the size, so substr yields "" instead
  // of throwing.
  return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

std::int64_t ModificationTime(const std::filesystem::path& file) {
  std::error_code ignored;  // a file that just loaded has a time; a pipe has none, shown as 1970
  const auto time = std::filesystem::last_write_time(file, ignored);
  if (ignored) return 0;
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::file_clock::to_sys(time).time_since_epoch())
      .count();
}

}  // namespace

ReportProfile LoadReportProfile(const std::string& path, bool metres) {
  ReportProfile profile;
  profile.path = path;
  profile.metres = metres;
  RowTable rows;
  LoadNodeFile(path, profile.store, rows, &profile.fileTexts);
  profile.working = WorkLengthAndSlope(profile.store, metres);

  std::error_code ignored;  // the name as given when the folder cannot be resolved
  const std::filesystem::path absolute = std::filesystem::absolute(PathOf(path), ignored);
  profile.fileName = NameOf(absolute.filename());
  profile.folder = NameOf(absolute.parent_path().lexically_normal());
  profile.modified = ModificationTime(absolute);
  // Grid rows count from 1, so node 0 takes its texts from row 1, the distance from column 1 and
  // the elevation from column 2.
  for (int i = 0; i < profile.store.NodeCount; ++i) {
    profile.distances.push_back(WithoutLeadingBlanks(rows.Cell(1, i + 1)));
    profile.elevations.push_back(WithoutLeadingBlanks(rows.Cell(2, i + 1)));
  }
  profile.length = ResultToUtf8(profile.working.texts.length);
  profile.slope = ResultToUtf8(profile.working.texts.slope);
  profile.endToEndSlope = EndToEndSlope(profile.store, metres);
  profile.tenEightyFive = TenEightyFiveSlope(profile.store, metres);
  profile.warnings = CheckProfile(profile.store, profile.fileTexts, rows, metres);
  profile.origin = ReadProfileOrigin(path);
  return profile;
}

ReportProfile FailedReportProfile(const std::string& path, const std::string& message,
                                  const std::vector<LineProblem>& places) {
  ReportProfile profile;
  profile.path = path;
  profile.failure = message;
  profile.failurePlaces = places;
  return profile;
}

namespace {
// The ending must be given in lower case, since only the letters of the text are folded: "A.ODT"
// matches ".odt". The size test comes first, so the compared tail cannot start before the text
// does.
bool EndsWithInAnyCase(const std::string& text, const std::string& end) {
  return text.size() >= end.size() &&
         std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                    [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}
}  // namespace

bool IsOpenDocumentName(const std::string& path) { return EndsWithInAnyCase(path, ".odt"); }
bool IsPdfName(const std::string& path) { return EndsWithInAnyCase(path, ".pdf"); }

std::int64_t SecondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace quelvar
