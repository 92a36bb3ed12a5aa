#include "calculator.h"

#include <exception>

#include "length_and_slope.h"
#include "node_file.h"
#include "row_table.h"

namespace quelvar {
namespace {

constexpr const char* kUsage =
    "Usage: quelvar-calc [--unit km|m] FILE...\n"
    "       quelvar-calc --nodes FILE...\n"
    "\n"
    "Reads each node file (one node per line: distance, then elevation in metres) exactly as the\n"
    "Quelvar window does and prints, for each file that loads:\n"
    "  FILE<TAB>LENGTH<TAB>SLOPE    the channel length and the area-weighted mean slope, exactly as\n"
    "                               the window shows them, e.g. \" 3.200(km)\" and \"1.1902(\xE2\x80\xB0)\"\n"
    "  with --nodes, one line per node: ROW<TAB>DISTANCE<TAB>ELEVATION as the window's grid shows them.\n"
    "A file that fails is reported on standard error as FILE: MESSAGE; the others are still processed.\n"
    "\n"
    "Options:\n"
    "  --unit km|m   the unit of the distances in the files (default km); the length is always in km\n"
    "  --nodes       list the nodes instead of computing\n"
    "  --help        show this text\n"
    "\n"
    "Exit status: 0 when every file succeeded, 1 when any failed, 2 for bad arguments.\n";

struct Options {
  bool metres = false;
  bool nodes = false;
  bool help = false;
  std::vector<std::string> files;
};

// The result texts are GB2312; the only character in them beyond ASCII is the per mille sign.
std::string ResultToUtf8(const std::string& text) {
  std::string utf8;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "\xA1\xEB") == 0) {
      utf8 += "\xE2\x80\xB0";
      ++i;
    } else {
      utf8 += text[i];
    }
  }
  return utf8;
}

// Fills options, or returns the reason the arguments are bad.
std::string Parse(const std::vector<std::string>& args, Options& options) {
  bool optionsEnd = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnd || arg.empty() || arg[0] != '-' || arg == "-") {
      options.files.push_back(arg);
    } else if (arg == "--") {
      optionsEnd = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--nodes") {
      options.nodes = true;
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
  if (!options.help && options.files.empty()) return "no node file given";
  return "";
}

// One row table serves every file: only rows 1 to NodeCount of the last load are ever read.
void PrintNodes(const std::string& file, RowTable& rows, std::ostream& out) {
  ProfileStore store;
  LoadNodeFile(file, store, rows);
  for (int r = 1; r <= store.NodeCount; ++r) out << r << '\t' << rows.Cell(1, r) << '\t' << rows.Cell(2, r) << '\n';
}

void PrintResult(const std::string& file, bool metres, RowTable& rows, std::ostream& out) {
  ProfileStore store;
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
  int status = 0;
  RowTable rows;
  for (const std::string& file : options.files) {
    try {
      if (options.nodes) {
        PrintNodes(file, rows, out);
      } else {
        PrintResult(file, options.metres, rows, out);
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
