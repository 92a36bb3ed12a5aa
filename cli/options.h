#pragma once

#include <string>
#include <vector>

#include "core/failure.h"

namespace quelvar {

// What the calculator makes of each file.
enum class Mode {
  kResults,  // FILE<TAB>LENGTH<TAB>SLOPE
  kNodes,    // --nodes: the nodes as the grid shows them
  kSheet,    // --sheet: the computation laid out for checking by hand
  kSummary,  // --summary: one CSV record per file
  kReport,   // --report OUT.pdf: one calculation report of all the files
};

// The calculator's arguments, read once; everything after reads this and never the arguments.
struct Options {
  Mode mode = Mode::kResults;
  bool metres = false;  // --unit m: the distances in the files are metres
  bool help = false;
  std::vector<std::string> files;  // as given, in order: node files, and for --summary folders
  std::string reportFile;          // --report: the PDF to write
  std::string reportTitle;         // --title: the report's title, empty for the usual one
  double exaggeration = 0;         // --exaggeration: the picture's, 0 to choose one that fits
};

// Arguments the calculator refuses; the message says why ("unknown option '--x'").
class ArgumentProblem : public Failure {
 public:
  using Failure::Failure;
};

// Reads the arguments without the program name. Options and files mix freely; after "--" every
// argument is a file, and so is "-". Throws ArgumentProblem at the first argument it refuses, or
// when the files do not suit the mode (none at all, more than one for --sheet) unless --help is given,
// or when --title or --exaggeration come without --report.
Options ParseOptions(const std::vector<std::string>& args);

}  // namespace quelvar
