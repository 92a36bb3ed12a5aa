#include "cli/calculator.h"

#include <exception>

#include "cli/result_text.h"
#include "cli/sheet.h"
#include "cli/summary.h"
#include "core/length_and_slope.h"
#include "core/node_file.h"
#include "core/row_table.h"

namespace quelvar {
namespace {

constexpr const char* kUsage =
    "Usage: quelvar-calc [--unit km|m] FILE...\n"
    "       quelvar-calc --nodes FILE...\n"
    "       quelvar-calc [--unit km|m] --sheet FILE\n"
    "       quelvar-calc [--unit km|m] --summary FILE|FOLDER...\n"
    "\n"
    "Reads each node file (one node per line: distance, then elevation in metres) exactly as the\n"
    "Quelvar window does and prints, for each file that loads:\n"
    "  FILE<TAB>LENGTH<TAB>SLOPE    the channel length and the area-weighted mean slope, exactly as\n"
    "                               the window shows them, e.g. \" 3.200(km)\" and \"1.1902(\xE2\x80\xB0)\"\n"
    "  with --nodes, one line per node: ROW<TAB>DISTANCE<TAB>ELEVATION as the window's grid shows them.\n"
    "A file that fails is reported on standard error as FILE: MESSAGE; the others are still processed.\n"
    "\n"
    "--sheet FILE prints the computation of one file for checking by hand, as tab-separated values:\n"
    "a '#' line saying what the values are, a row naming the columns, then node 0 and one row per\n"
    "segment i (X, H, the step DX[i], H[i-1]+H[i], their product, in metres the product times 0.001,\n"
    "and the running sum S as stored), then L, 2*H0*L, the numerator, L*L, J and the two result texts.\n"
    "Values are those the computation holds, in 21 significant digits (%.21Lg): enough to tell any two\n"
    "80-bit values apart.\n"
    "\n"
    "--summary prints one CSV record (RFC 4180, CR LF) per file after a header record: file, nodes,\n"
    "first and last distance (in the --unit), H first, H min, H max, the length and slope texts, the\n"
    "end-to-end slope (H last - H first)/L and the 10-85 slope (elevations interpolated at 10 % and\n"
    "85 % of L, over 0.75 L; empty when the distances do not increase or start beyond 0.1 L), both\n"
    "in per mille with 4 decimals, warnings joined by \"; \" (distances that do not increase, a first\n"
    "distance other than 0, a start at the highest point, numbers the grid does not show exactly),\n"
    "and the failure message of a file that fails (its other fields empty). Distances and elevations\n"
    "are shown as the grid shows them (2 and 3 decimals), without leading blanks. A FOLDER stands for\n"
    "the regular files directly in it (links followed, sub-folders not searched), sorted by name.\n"
    "\n"
    "Options:\n"
    "  --unit km|m   the unit of the distances in the files (default km); the length is always in km\n"
    "  --nodes       list the nodes instead of computing\n"
    "  --sheet       print the computation sheet of one file\n"
    "  --summary     print one CSV record per file\n"
    "  --help        show this text\n"
    "--nodes, --sheet and --summary exclude each other.\n"
    "\n"
    "Exit status: 0 when every file succeeded, 1 when any failed, 2 for bad arguments.\n";

enum class Mode { kResults, kNodes, kSheet, kSummary };

struct Options {
  bool metres = false;
  Mode mode = Mode::kResults;
  bool help = false;
  std::vector<std::string> files;
};

// Fills options, or returns the reason the arguments are bad.
std::string Parse(const std::vector<std::string>& args, Options& options) {
  bool optionsEnd = false;
  const auto setMode = [&options](Mode mode) {
    if (options.mode != Mode::kResults && options.mode != mode) return false;
    options.mode = mode;
    return true;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnd || arg.empty() || arg[0] != '-' || arg == "-") {
      options.files.push_back(arg);
    } else if (arg == "--") {
      optionsEnd = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--nodes" || arg == "--sheet" || arg == "--summary") {
      const Mode mode = arg == "--nodes" ? Mode::kNodes : arg == "--sheet" ? Mode::kSheet : Mode::kSummary;
      if (!setMode(mode)) return "--nodes, --sheet and --summary exclude each other";
    } else if (arg == "--unit" || arg.rfind("--unit=", 0) == 0) {
      std::string unit;
      if (arg == "--unit") {
        if (++i == args.size()) return "--unit needs km or m";
        unit = args[i];
      } else {
        unit = arg.substr(7);
      }
      if (unit != "km" && unit != "m") return "unknown unit '" + unit + "' (km or m)";
      options.metres = unit == "m";
    } else {
      return "unknown option '" + arg + "'";
    }
  }
  if (options.help) return "";
  if (options.files.empty()) return "no node file given";
  if (options.mode == Mode::kSheet && options.files.size() > 1) return "--sheet takes one node file";
  return "";
}

// One row table serves every file: only rows 1 to NodeCount of the last load are ever read.
void PrintNodes(const std::string& file, RowTable& rows, std::ostream& out) {
  ProfileStore store;
  LoadNodeFile(file, store, rows);
  for (int r = 1; r <= store.NodeCount; ++r)
    out << r << '\t' << rows.Cell(1, r) << '\t' << rows.Cell(2, r) << '\n';
}

void PrintResult(const std::string& file, bool metres, std::ostream& out) {
  ProfileStore store;
  NoRowTexts rows;  // the result needs the store alone
  LoadNodeFile(file, store, rows);
  const LengthAndSlope result = ComputeLengthAndSlope(store, metres);
  out << file << '\t' << ResultToUtf8(result.length) << '\t' << ResultToUtf8(result.slope) << '\n';
}

}  // namespace

int RunCalculator(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options options;
  const std::string problem = Parse(args, options);
  if (!problem.empty()) {
    err << "quelvar-calc: " << problem << "\n\n" << kUsage;
    return 2;
  }
  if (options.help) {
    out << kUsage;
    return 0;
  }
  if (options.mode == Mode::kSummary) return PrintSummary(options.files, options.metres, out, err);
  int status = 0;
  RowTable rows;
  for (const std::string& file : options.files) {
    try {
      if (options.mode == Mode::kNodes) {
        PrintNodes(file, rows, out);
      } else if (options.mode == Mode::kSheet) {
        PrintSheet(file, options.metres, out);
      } else {
        PrintResult(file, options.metres, out);
      }
    } catch (const std::exception& failure) {
      out.flush();
      err << file << ": " << failure.what() << '\n';
      status = 1;
    }
  }
  return status;
}

}  // namespace quelvar
