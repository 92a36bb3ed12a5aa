#pragma once

#include <string>
#include <vector>

#include "core/failure.h"
#include "core/table_import.h"

namespace quelvar {

// What the calculator makes of each file.
enum class Mode {
  kResults,  // FILE<TAB>LENGTH<TAB>SLOPE
  kNodes,    // --nodes: the nodes as the grid shows them
  kSheet,    // --sheet: the computation laid out for checking by hand
  kSummary,  // --summary: one CSV record per file
  kImport,   // --import: each table (CSV, TSV) written as a node file
};

// The calculator's arguments, read once; everything after reads this and never the arguments.
struct Options {
  Mode mode = Mode::kResults;
  bool metres = false;  // --unit m: the distances in the files are metres
  bool help = false;
  std::vector<std::string>
      files;  // as given, in order: node files, for --summary folders, for --import tables

  // --import only.
  TableOptions table;  // --separator and --columns; detected from the table when not given
  std::string out;     // --out: the node file of the one table; empty: beside the table, STEM.txt
  bool force = false;  // --force: an existing node file is replaced
  bool round = false;  // --round: numbers with more decimals than the grid shows are written rounded
};

// Arguments the calculator refuses; the message says why ("unknown option '--x'").
class ArgumentProblem : public Failure {
 public:
  using Failure::Failure;
};

// Reads the arguments without the program name. Options and files mix freely; after "--" every
// argument is a file, and so is "-". Throws ArgumentProblem at the first argument it refuses, or
// when the files do not suit the mode (none at all, more than one for --sheet or for --import with
// --out) unless --help is given.
Options ParseOptions(const std::vector<std::string>& args);

}  // namespace quelvar
