#pragma once

#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/failure.h"
#include "core/report_document.h"
#include "core/table_import.h"

namespace quelvar {

// What the calculator makes of each file.
enum class Mode {
  kResults,  // FILE<TAB>LENGTH<TAB>SLOPE
  kNodes,    // --nodes: the nodes as the grid shows them
  kSheet,    // --sheet: the computation laid out for checking by hand
  kSummary,  // --summary: one CSV record per file
  kImport,   // --import: each table (CSV, TSV) written as a node file
  kReport,   // --report OUT.pdf: one calculation report of all the files
};

// --from-outlet: the catchment and longest flow path of each outlet on a DEM, the path's node file
// computed as a given one is. The DEM and the options the two commands share are in DemOptions.
struct OutletOptions {
  bool command = false;                         // --from-outlet itself given, not only its options
  std::optional<std::array<double, 2>> outlet;  // --outlet X,Y
  std::string crs;                              // --crs CRS: the outlet's system; "" for the DEM's
  std::string points;                           // --outlets POINTS: a point layer GDAL reads
  std::optional<double> snap;                   // --snap METRES; else two cells
  bool filled = false;                          // --filled: the node file's elevations conditioned
  std::optional<std::array<double, 4>> extent;  // --extent XMIN,YMIN,XMAX,YMAX: the window read
};

// --from-dem: node files made from a DEM along the lines of a layer, then computed as given files are.
struct DemOptions {
  std::string dem;                      // --from-dem DEM: any raster GDAL reads
  std::string lines;                    // --line LINES: any vector data set GDAL reads
  std::string layer;                    // --layer NAME; "" for the data set's only line layer
  std::string where;                    // --where EXPR: an attribute filter
  std::optional<long long> feature;     // --feature FID
  std::string nameField;                // --name FIELD: names the node files; else LAYER-FID
  std::optional<double> step;           // --step METRES; else the DEM's cell size
  std::string folder = ".";             // --out FOLDER, made when missing
  bool keepDirection = false;           // --keep-direction: distance 0 at the line's first point
  bool overwrite = false;               // --overwrite: replace node files that exist
  std::optional<OutletOptions> outlet;  // set for --from-outlet DEM, whose outlets take the lines' place
};

// The calculator's arguments, read once; everything after reads this and never the arguments.
struct Options {
  Mode mode = Mode::kResults;
  bool metres = false;     // --unit m: the distances in the files are metres (the default with --from-dem)
  bool unitGiven = false;  // --unit given: it holds for every file, whatever a side file says
  bool help = false;
  unsigned jobs = 0;               // --jobs N: files processed at once; 0 for the cores this process may use
  std::vector<std::string> files;  // as given, in order: node files (--summary: folders too), tables
  std::optional<DemOptions> fromDem;
  std::string reportFile;      // --report: the PDF (or, named .odt, the OpenDocument text) to write
  std::string reportTitle;     // --title: the report's title, empty for the usual one
  ReportFields reportFields;   // --project, --stage, --number, --river, --section, --datum, --source
  double exaggeration = 0;     // --exaggeration: the picture's, 0 to choose one that fits
  bool reportOptions = false;  // any of the report's options given
  bool force = false;          // --force: --import replaces an existing node file, --report a file no report

  // --import only.
  TableOptions table;      // --separator and --columns; detected from the table when not given
  std::string out;         // --out: the node file of the one table; empty: beside the table, STEM.txt
  bool round = false;      // --round: numbers with more decimals than the grid shows are written rounded
  std::string sheet;       // --sheet NAME or --layer NAME: a workbook's sheet, a GIS table's layer
  bool allSheets = false;  // --all-sheets: each sheet holding numbers as its own node file
  // The node files this run has written (device:inode): sheets are named only as their workbook is
  // read, after the run's plan, and none may be written twice.
  std::shared_ptr<std::set<std::string>> imported = std::make_shared<std::set<std::string>>();
};

// Arguments the calculator refuses; the message says why ("unknown option '--x'").
class ArgumentProblem : public Failure {
 public:
  using Failure::Failure;
};

// Reads the arguments without the program name. Options and files mix freely; after "--" every
// argument is a file, and so is "-". Throws ArgumentProblem at the first argument it refuses, or
// when the files do not suit the mode (none at all, more than one for --sheet or for --import with
// --out; any with --from-dem) unless --help is given. --out is the node file of --import or the folder
// of --from-dem.
Options ParseOptions(const std::vector<std::string>& args);

// The value of an option at args[i], given as "--name VALUE" (i then moves past it) or
// "--name=VALUE"; throws `missing` when there is none.
std::string OptionValue(const std::vector<std::string>& args, std::size_t& i, const std::string& name,
                        const std::string& missing);

// --from-dem and the options that go with it (dem_options.cpp) but --out, which ParseOptions reads for
// --from-dem and --import alike: reads the one at args[i] into options.fromDem and returns true, or
// returns false for any other argument.
bool ParseDemOption(Options& options, const std::vector<std::string>& args, std::size_t& i);

// Whether the --from-dem options make sense together and with the rest; metres are its default unit.
void CheckDemOptions(Options& options, bool unitGiven);

// --from-outlet and the options only it takes (outlet_options.cpp): reads the one at args[i] into
// options.fromDem and returns true, or returns false for any other argument.
bool ParseOutletOption(Options& options, const std::vector<std::string>& args, std::size_t& i);

// Whether the --from-outlet options make sense together and with the rest (CheckDemOptions's part).
void CheckOutletOptions(const Options& options);

// The options that go with --import (import_options.cpp), but --out and --force: reads the one at args[i] and
// returns true, or returns false for any other argument.
bool ParseImportOption(Options& options, const std::vector<std::string>& args, std::size_t& i);

// With --import, --sheet NAME and --layer NAME choose a workbook's sheet (--sheet alone is then no
// mode) and --all-sheets takes them all (import_options.cpp): reads the one at args[i] and returns
// true, or returns false for any other argument.
bool ParseWorkbookOption(Options& options, const std::vector<std::string>& args, std::size_t& i);

// Whether the --import options make sense with the rest; `given` says whether any was given.
void CheckImportOptions(const Options& options, bool given);
// The options that go with --report (report_options.cpp): reads the one at args[i] into options and
// returns true, or returns false for any other argument.
bool ParseReportOption(Options& options, const std::vector<std::string>& args, std::size_t& i);

// Refuses the report's options without --report.
void CheckReportOptions(const Options& options);

}  // namespace quelvar
