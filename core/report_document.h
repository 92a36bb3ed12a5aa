#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/extended.h"
#include "core/failure.h"
#include "core/length_and_slope.h"
#include "core/node_file.h"
#include "core/profile_checks.h"
#include "core/profile_origin.h"
#include "core/profile_store.h"

namespace quelvar {

// What a calculation report holds of one profile: everything it prints, gathered once from the node
// file by the computation's own functions, so the report cannot disagree with the window or the
// calculator. No Qt: the calculator gathers it without loading any.
struct ReportProfile {
  std::string path;     // as given, in the system's encoding
  std::string failure;  // not empty: the file did not load or compute, with this message; nothing else is set
  std::vector<LineProblem> failurePlaces;  // the places in the file it failed at, if it names any

  std::string fileName;       // the file's name, and the absolute folder it is in
  std::string folder;         //
  std::int64_t modified = 0;  // the file's modification time, in seconds since 1970 (UTC)
  bool metres = false;        // the unit of the distances

  ProfileStore store;                     // the nodes as loaded: X, H and the steps DX
  std::vector<std::string> distances;     // the grid's texts of each node, without leading blanks
  std::vector<std::string> elevations;    //
  std::vector<NodeTexts> fileTexts;       // each node's texts in the file, with its lines
  SlopeWorking working;                   // every value of the computation, with the result texts
  std::string length;                     // the result texts as the window shows them, in UTF-8
  std::string slope;                      //
  Extended endToEndSlope;                 // the comparisons, in per mille
  std::optional<Extended> tenEightyFive;  // none where it does not apply
  std::vector<ProfileWarning> warnings;
  OriginRead origin;  // the side file beside the node file: where the profile came from (its 基本资料)

  int NodeCount() const { return store.NodeCount; }
};

// The title block's facts of a design report, in UTF-8, as the engineer gives them; an empty one is
// printed as a blank line to fill in by hand.
struct ReportFields {
  std::string project;  // 工程名称
  std::string stage;    // 设计阶段
  std::string number;   // 计算书编号
  std::string river;    // 河流 (or basin)
  std::string section;  // 计算断面
  std::string datum;    // 高程基准, e.g. 1985国家高程基准
  std::string source;   // 基本资料: the map or survey and its scale

  bool operator==(const ReportFields&) const = default;
};

// A whole report: one profile, or several with a summary table before their sections.
struct ReportDocument {
  std::string title;                    // empty: the report's usual title; a newline starts a new line
  ReportFields fields;                  //
  std::int64_t created = 0;             // the report's date, in seconds since 1970 (UTC)
  double exaggeration = 0;              // the picture's vertical exaggeration; 0 chooses one that fits
  std::vector<ReportProfile> profiles;  // in the order given, those that failed included
};

// Loads the node file, computes it and checks it as the window and the calculator do. Throws the
// load's and the computation's failures.
ReportProfile LoadReportProfile(const std::string& path, bool metres);

// The entry of a file that failed, with its message and the places in the file it names.
ReportProfile FailedReportProfile(const std::string& path, const std::string& message,
                                  const std::vector<LineProblem>& places = {});

// Whether a file's name ends in .odt (an OpenDocument text report) or .pdf, in any case of letters.
bool IsOpenDocumentName(const std::string& path);
bool IsPdfName(const std::string& path);

// Seconds since 1970, now.
std::int64_t SecondsNow();

}  // namespace quelvar
