/*
 * Maps each mode to a constant table of function pointers that the run calls without knowing the
 * mode. The entries are lambdas without captures or plain functions, so the tables hold no state
 * and whatever a step needs comes through its arguments. A null entry means the mode has nothing
 * to do at that step.
 */
#include "cli/modes.h"

#include "cli/import.h"
#include "cli/node_list.h"
#include "cli/report_mode.h"
#include "cli/result_line.h"
#include "cli/sheet.h"
#include "cli/summary.h"

namespace quelvar {
namespace {

constexpr ModeSteps kResults = {
    nullptr,
    [](const std::string& file, const Options& options, std::ostream& out) {
      WriteResultLine(file, options.metres, out);
    },
    nullptr,
    false,
};

constexpr ModeSteps kNodes = {
    nullptr,
    [](const std::string& file, const Options&, std::ostream& out) { WriteNodeList(file, out); },
    nullptr,
    false,
};

constexpr ModeSteps kSheet = {
    nullptr,
    [](const std::string& file, const Options& options, std::ostream& out) {
      WriteSheet(file, options.metres, out);
    },
    nullptr,
    false,
};

constexpr ModeSteps kSummary = {
    [](const Options& options, std::ostream& out) { WriteSummaryHeader(options.metres, out); },
    [](const std::string& file, const Options& options, std::ostream& out) {
      WriteSummaryRecord(file, options.metres, out);
    },
    WriteSummaryFailure,
    true,
};

// The tables are filled by position, so the null document has to be spelled out here for
// ImportClashes to land in the clashes field.
constexpr ModeSteps kImport = {
    nullptr,
    [](const std::string& table, const Options& options, std::ostream& out) {
      WriteImport(table, options, out);
    },
    nullptr,
    false,
    nullptr,
    ImportClashes,
};

constexpr DocumentSteps kReportDocument = {ReportPart, FailedReportProfile, WriteReport, NotAReportPart};

// The file step is null here, so a caller must look at the document field before calling it.
constexpr ModeSteps kReport = {nullptr, nullptr, nullptr, true, &kReportDocument};

}  // namespace

// A mode is its value of Mode, its option in ParseOptions and its steps here.
const ModeSteps& StepsOf(Mode mode) {
  switch (mode) {
    case Mode::kNodes:
      return kNodes;
    case Mode::kSheet:
      return kSheet;
    case Mode::kSummary:
      return kSummary;
    case Mode::kImport:
      return kImport;
    case Mode::kReport:
      return kReport;
    // Leaves the switch for the final return, which also gives any value without a case a valid
    // table.
    case Mode::kResults:
      break;
  }
  return kResults;
}

}  // namespace quelvar
