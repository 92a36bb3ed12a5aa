#pragma once

#include <string>

// Every message of the calculator: the usage, the argument problems, the sheet's note and the
// summary's warnings. The column names of the sheet and the summary stand with their layout (sheet.cpp,
// summary.cpp);
// the failures of loading and computing are the core's (core/failure.h), printed unchanged.
namespace quelvar::calculator_texts {

inline constexpr const char* kProgram = "quelvar-calc";

// The usage: the synopsis and one or two lines an option. The man page (quelvar-calc.1) is the reference
// that explains them; this text only names them.
inline constexpr const char* kUsage =
    "Usage: quelvar-calc [--unit km|m] [--jobs N] FILE...\n"
    "       quelvar-calc --nodes [--jobs N] FILE...\n"
    "       quelvar-calc [--unit km|m] --sheet FILE\n"
    "       quelvar-calc [--unit km|m] --summary [--jobs N] FILE|FOLDER...\n"
    "       quelvar-calc [--unit km|m] --report OUT.pdf|OUT.odt [--title TEXT] [--exaggeration N]\n"
    "                    [--project TEXT] [--stage TEXT] [--number TEXT] [--river TEXT] [--section TEXT]\n"
    "                    [--datum TEXT] [--source TEXT] [--force] FILE|FOLDER...\n"
    "       quelvar-calc --import [--out NODEFILE] [--columns A,B] [--separator C] [--decimal point|comma]\n"
    "                    [--to-unit m|km] [--force] [--round] [--sheet NAME | --layer NAME | --all-sheets]\n"
    "                    TABLE...\n"
    "       quelvar-calc --from-dem DEM --line LINES [--layer NAME] [--where EXPR | --feature FID]\n"
    "                    [--name FIELD] [--step METRES] [--unit m|km] [--out FOLDER] [--keep-direction]\n"
    "                    [--overwrite] [--summary]\n"
    "       quelvar-calc --from-outlet DEM (--outlet X,Y [--crs CRS] | --outlets POINTS [--layer NAME]\n"
    "                    [--where EXPR] [--name FIELD]) [--snap METRES] [--step METRES] [--unit m|km]\n"
    "                    [--extent XMIN,YMIN,XMAX,YMAX] [--filled] [--out FOLDER] [--overwrite]\n"
    "                    [--summary]\n"
    "\n"
    "Prints FILE<TAB>LENGTH<TAB>SLOPE for each node file (one node per line: distance, then elevation\n"
    "in metres), the channel length and the area-weighted mean slope exactly as the Quelvar window\n"
    "shows them (\" 3.200(km)\", \"1.1902(\xE2\x80\xB0)\"); a file that fails goes to standard error as\n"
    "FILE[:LINE]: MESSAGE, and the others are still processed.\n"
    "\n"
    "Options:\n"
    "  --unit km|m         the distances' unit (default km, or the one the file's side file names;\n"
    "                      m with --from-dem and --from-outlet); the length is always in km\n"
    "  --jobs N            process up to N files at once (default: the cores); the output is the same\n"
    "  --nodes             list the nodes as the window's grid shows them\n"
    "  --sheet FILE        the computation of one file, every value in 21 digits, as TSV\n"
    "  --summary           one CSV record per file: results, end-to-end and 10-85 slopes, warnings\n"
    "  --report OUT        the files' calculation report: OUT.pdf (A4) or OUT.odt (OpenDocument text)\n"
    "  --title TEXT        the report's title (a newline in TEXT starts a new line)\n"
    "  --exaggeration N    the report drawing's vertical exaggeration, 0.01 to 100000\n"
    "  --project, --stage, --number, --river, --section, --datum, --source TEXT\n"
    "                      the report's title block fields (blank lines to fill in where not given)\n"
    "  --force             replace an OUT that is no report, or with --import an existing node file\n"
    "  --import            write each table (CSV, TSV, workbook, GIS table) as a node file\n"
    "  --out NODEFILE      with --import of one table: the node file (default: beside it, STEM.txt)\n"
    "  --columns A,B       the distance and elevation columns: positions from 1 or header names\n"
    "  --separator C       comma, semicolon, tab or blanks (default: detected)\n"
    "  --decimal M         point or comma: the numbers' decimal mark (default: decided from them)\n"
    "  --to-unit U         m or km: convert the distances, exactly, from the unit the header names\n"
    "  --round             write numbers with more decimals than the grid shows as it shows them\n"
    "  --sheet NAME        with --import: the workbook's sheet (default: the first holding a profile)\n"
    "  --layer NAME        the GIS data set's layer (--import, --from-dem, --outlets)\n"
    "  --all-sheets        each sheet holding numbers as its own node file, BOOK-SHEET.txt\n"
    "  --from-dem DEM      sample a node file from the DEM along each line of the layer:\n"
    "  --line LINES        the line layer (any vector data set GDAL reads)\n"
    "  --where EXPR        only the lines or points this OGR SQL attribute filter selects\n"
    "  --feature FID       only the line with this feature id\n"
    "  --name FIELD        name each node file after this field (default LAYER-FID.txt)\n"
    "  --step METRES       the distance between samples (default: the DEM's cell size)\n"
    "  --out FOLDER        with --from-dem, --from-outlet: where the files go (default: here)\n"
    "  --keep-direction    distance 0 at the line's first point instead of its lower end\n"
    "  --overwrite         replace node files (and GeoPackages) that exist\n"
    "  --from-outlet DEM   the catchment of an outlet, its longest flow path and the path's profile\n"
    "  --outlet X,Y        the outlet, in the DEM's coordinate system\n"
    "  --crs CRS           the coordinate system of --outlet (EPSG:4326: longitude, latitude)\n"
    "  --outlets POINTS    every point of a layer, each with its catchment\n"
    "  --snap METRES       how far the outlet may move onto the channel (default two cells)\n"
    "  --extent XMIN,YMIN,XMAX,YMAX  read only this window of the DEM\n"
    "  --filled            the profile's elevations from the filled surface\n"
    "  --help, -h          show this text\n"
    "  --                  every argument after it is a file\n"
    "--nodes, --sheet, --summary, --report and --import exclude each other.\n"
    "\n"
    "Exit status: 0 when every file succeeded, 1 when any failed, 2 for bad arguments.\n"
    "The reference, with every rule and example: man quelvar-calc\n";

// A failure's places in a record (the summary's failure field), each after kLine below:
// "line 3: Invalid numeric input: "12,5"".
inline constexpr const char* kPlaceSeparator = "; ";

// Argument problems, printed as "quelvar-calc: PROBLEM", an empty line and the usage.
inline constexpr const char* kModesExcludeEachOther =
    "--nodes, --sheet, --summary, --report and --import exclude each other";
inline constexpr const char* kUnitNeedsValue = "--unit needs km or m";
inline constexpr const char* kNoNodeFile = "no node file given";
inline constexpr const char* kSheetTakesOneFile = "--sheet takes one node file";
inline constexpr const char* kJobsNeedsValue = "--jobs needs a number of files to process at once";
inline constexpr unsigned kMaxJobs = 1024;
inline std::string BadJobs(const std::string& jobs) {
  return "--jobs takes a whole number from 1 to " + std::to_string(kMaxJobs) + ", not '" + jobs + "'";
}
inline std::string UnknownUnit(const std::string& unit) { return "unknown unit '" + unit + "' (km or m)"; }
inline std::string UnknownOption(const std::string& option) { return "unknown option '" + option + "'"; }
inline std::string NeedsValue(const std::string& option) { return option + " needs a value"; }
inline constexpr double kLeastExaggeration = 0.01;
inline constexpr double kGreatestExaggeration = 100000;
inline std::string BadExaggeration(const std::string& text) {
  return "--exaggeration needs a number from 0.01 to 100000, not '" + text + "'";
}
inline constexpr const char* kNeedsReport =
    "--title, --exaggeration, --project, --stage, --number, --river, --section, --datum and --source go "
    "with --report";

// --report's failures, printed as "OUT.pdf: MESSAGE".
inline constexpr const char* kNoProfileReported = "no profile computed, so no report was written";
inline constexpr const char* kNotAReport =
    "exists and is no report (neither a PDF nor an OpenDocument text), so nothing was written: --force "
    "replaces it";
inline std::string OutputIsOwnStream(const std::string& file, const char* stream) {
  return file + " is the file of this run's " + stream + ", so nothing was written: name another file";
}
inline std::string WouldOverwriteProfile(const std::string& file) {
  return "the report would overwrite the profile " + file + ", so nothing was written";
}
inline std::string BadFeatureId(const std::string& text) {
  return "--feature needs a feature id (a whole number), not '" + text + "'";
}
inline std::string BadStep(const std::string& text) {
  return "--step needs a length in metres above 0, not '" + text + "'";
}
inline constexpr const char* kDemOptionsNeedFromDem =
    "--line, --layer, --where, --feature, --name, --step, --keep-direction and --overwrite go with "
    "--from-dem DEM (--layer, --where, --name, --step and --overwrite with --from-outlet DEM too)";
inline constexpr const char* kFromDemNeedsLine = "--from-dem needs --line LINES";
inline constexpr const char* kWhereOrFeature = "--where and --feature exclude each other";
inline constexpr const char* kFromDemModes =
    "--from-dem gives results or a --summary, not --nodes, --sheet, --report or --import";
inline std::string FromDemTakesNoFiles(const std::string& file) {
  return "--from-dem takes no node files, it writes them ('" + file + "')";
}
inline constexpr const char* kNoTable = "no table given";
inline constexpr const char* kImportOptions =
    "--columns, --separator, --decimal, --to-unit and --round go with --import";
inline constexpr const char* kForceNeedsMode = "--force goes with --import or --report";
inline std::string UnknownDecimal(const std::string& mark) {
  return "unknown decimal mark '" + mark + "' (point or comma)";
}
inline std::string UnknownToUnit(const std::string& unit) { return "unknown unit '" + unit + "' (m or km)"; }
inline constexpr const char* kOutTakesOneTable = "--out takes one table";
inline constexpr const char* kSheetOrAll = "give one of --sheet NAME, --layer NAME and --all-sheets";
inline constexpr const char* kAllSheetsBeside =
    "--all-sheets writes BOOK-SHEET.txt beside the book: no --out";
inline std::string UnknownSeparator(const std::string& separator) {
  return "unknown separator '" + separator + "' (comma, semicolon, tab or blanks)";
}
inline std::string BadColumns(const std::string& columns) {
  return "--columns '" + columns +
         "' is not A,B (the distance and the elevation column, positions from 1 or names)";
}
inline constexpr const char* kOutNeedsMode = "--out goes with --import or --from-dem";

// Standard output that did not take all of the output (a full disk, a closed pipe), printed as
// "quelvar-calc: MESSAGE"; `reason` is the system's ("No space left on device"), or "" when unknown.
inline std::string CannotWriteOutput(const std::string& reason) {
  return "cannot write standard output" + (reason.empty() ? std::string() : ": " + reason);
}

// A command of a build without the geo part, printed as "quelvar-calc: MESSAGE", exit status 2.
inline std::string NotInThisBuild(const std::string& command, const std::string& without) {
  return command + " is not available in this build (built without " + without + ")";
}

// A module the command needs and cannot load (--report's, --from-dem's), printed as "NAME: MESSAGE"
// where NAME is the report's file or the DEM.
inline std::string ModuleMissing(const std::string& name, const std::string& file, const std::string& why) {
  return "cannot load the " + name + " module " + file + " (installed with quelvar-calc): " + why;
}

// --from-dem: what a failure or a notice of one line is about, after the line layer's file name.
inline std::string LayerPrefix(const std::string& layer) { return "layer " + layer; }
inline std::string FeaturePrefix(const std::string& layer, long long fid) {
  return "layer " + layer + ", feature " + std::to_string(fid);
}
inline constexpr const char* kNotice = ": notice: ";

// The side file beside a node file (core/profile_origin.h): its failures and notices, after the
// node file's name.
inline std::string UnitName(bool metres) { return metres ? "m" : "km"; }
inline std::string SideFileNotWritten(const std::string& side, const std::string& message,
                                      const std::string& reason) {
  return "the side file " + side + " cannot be written: " + message +
         (reason.empty() ? "" : " (" + reason + ")");
}
inline std::string SideFileIsAnInput(const std::string& side) {
  return "the side file " + side +
         " would be written over an input of this run: name the node file otherwise";
}
inline std::string SideFileNotRead(const std::string& side, const std::string& problem, bool metres) {
  return side + " is not read (" + problem + "): the distances are taken in " + UnitName(metres);
}
inline std::string SideUnitOverridden(const std::string& side, bool sideMetres) {
  return side + " says the distances are in " + UnitName(sideMetres) + "; --unit " + UnitName(!sideMetres) +
         " is used as given";
}
inline std::string SideFileStale(const std::string& side, bool sideMetres) {
  return side + " says the distances are in " + UnitName(sideMetres) +
         ", but the node file has changed since it was written: give --unit m or --unit km";
}
inline std::string SideUnitAgainstColumns(const std::string& side, bool sideMetres) {
  return side + " says the distances are in " + UnitName(sideMetres) + ", but the summary's columns are in " +
         UnitName(!sideMetres) + ": give --unit " + UnitName(sideMetres) + ", or summarise such files apart";
}

// --import: what it wrote, "survey.txt<TAB>3 nodes", with the unit the table's header gives.
inline std::string Imported(const std::string& nodeFile, std::size_t nodes) {
  return nodeFile + "\t" + std::to_string(nodes) + (nodes == 1 ? " node" : " nodes");
}
inline constexpr const char* kHeaderSaysMetres = "\tdistances in m (--unit m)";
inline constexpr const char* kHeaderSaysKilometres = "\tdistances in km";
// What the import chose or skipped, on the lines after it: "TABLE:LINE: note: MESSAGE: "TEXT"".
inline constexpr const char* kNote = ": note: ";
// What a node file that could not be written was for, after the writer's message: "a.txt: I/O error
// 112 (writing the node file of big.csv)", "(... of rivers.gpkg, layer creek, feature 3)".
inline std::string WritingFor(const std::string& madeFor) {
  return " (writing the node file of " + madeFor + ")";
}
// Its refusals, reported as "TABLE: PROBLEM".
inline std::string NodeFileExists(const std::string& nodeFile) {
  return nodeFile + " exists: --force replaces it";
}
inline std::string NodeFileIsTheTable(const std::string& nodeFile) {
  return nodeFile + " is the table itself: --out names another node file";
}
// A workbook's sheet or a GIS table's layer, as the import names it: "sheet 上游", "layer profile".
inline std::string SheetPrefix(bool spreadsheet, const std::string& sheet) {
  return (spreadsheet ? "sheet " : "layer ") + sheet;
}
inline std::string SheetsOneFile(const std::string& nodeFile) {
  return "two sheets would both be written to " + nodeFile + ": rename one, or import it with --sheet";
}
inline constexpr const char* kSheetsOfWorkbooks =
    "--sheet, --layer and --all-sheets go with a workbook or a GIS table (.xlsx, .xls, .ods, .gpkg, .dbf)";
inline std::string NoSheetWithNumbers(bool spreadsheet) {
  return spreadsheet ? "no sheet holds a number" : "no layer's attribute table holds a number";
}
// A run that would write over its own tables or twice over one node file writes nothing.
inline std::string NodeFileIsATable(const std::string& nodeFile, const std::string& table) {
  return nodeFile + " is the table " + table +
         " of this run: nothing was written (import this table alone, with --out naming another node file)";
}
inline std::string NodeFileWrittenBefore(const std::string& nodeFile) {
  return nodeFile +
         " is written already by this run, for another table or sheet: nothing was written for this one "
         "(import "
         "it alone, with --out naming another node file)";
}
inline std::string NodeFileOfTwoTables(const std::string& nodeFile, const std::string& table) {
  return nodeFile + " is also the node file of " + table +
         ": nothing was written (import one of them alone, with --out naming another node file)";
}
inline constexpr const char* kRoundWrites = "--round writes such numbers as the grid shows them, rounded";

// The sheet's first line, after "# ", saying what its values are.
inline std::string SheetNote(const std::string& file, const std::string& unit) {
  return "quelvar-calc sheet of " + file + ": distances in " + unit +
         ", elevations in m. X, H, DX as loaded and S, J as stored (6-byte reals), the rest extended; each"
         " value in 21 significant digits of its binary value, rounded to nearest, trailing zeros dropped"
         " (%.21Lg)";
}

// The summary's warnings about a profile; a row list reads "row 3" or "rows 2-4, 7".
inline constexpr const char* kRow = "row ";
inline constexpr const char* kRows = "rows ";
inline constexpr const char* kLine = "line ";
inline constexpr const char* kLines = "lines ";
inline constexpr const char* kDistancesNotIncreasing = "distances do not increase at ";
inline constexpr const char* kFirstDistanceNotZero =
    "first distance is not 0 (the method measures from distance 0)";
inline constexpr const char* kStartsAtHighestPoint =
    "starts at its highest point (the method takes the first node as the outlet: listed from the source?)";
inline constexpr const char* kDistancesShownOtherwise =
    "distances not shown exactly by the grid (2 decimals) at ";
inline constexpr const char* kElevationsShownOtherwise =
    "elevations not shown exactly by the grid (3 decimals) at ";
inline constexpr const char* kOneNumberLines = "one number alone on ";  // then "line 3" or "lines 3, 7"
inline constexpr const char* kElevationFromNextLine = ": the elevation was taken from the next line";
inline constexpr const char* kLooksLikeKilometres =
    "distances look like km: in m the profile is under 50 m long and steeper than 500 \xE2\x80\xB0 (--unit "
    "km?)";
inline constexpr const char* kLooksLikeMetres =
    "distances look like m: over 7000 km is longer than any river (--unit m?)";
inline constexpr const char* kWarningSeparator = "; ";

}  // namespace quelvar::calculator_texts
