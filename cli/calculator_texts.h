#pragma once

#include <string>

// Every message of the calculator: the usage, the argument problems, the sheet's note and the
// summary's warnings. The column names of the sheet and the summary stand with their layout (sheet.cpp,
// summary.cpp);
// the failures of loading and computing are the core's (core/failure.h), printed unchanged.
namespace quelvar::calculator_texts {

inline constexpr const char* kProgram = "quelvar-calc";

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
    "Reads each node file (one node per line: distance, then elevation in metres) exactly as the\n"
    "Quelvar window does and prints, for each file that loads:\n"
    "  FILE<TAB>LENGTH<TAB>SLOPE    the channel length and the area-weighted mean slope, exactly as\n"
    "                               the window shows them, e.g. \" 3.200(km)\" and \"1.1902(\xE2\x80\xB0)\"\n"
    "  with --nodes, one line per node: ROW<TAB>DISTANCE<TAB>ELEVATION as the window's grid shows them.\n"
    "A file that fails is reported on standard error as FILE: MESSAGE, or as FILE:LINE: MESSAGE: \"TEXT\"\n"
    "where a line of it is at fault (\"bad.txt:3: Invalid numeric input: \"12,5\"\"); the others are still\n"
    "processed. Without --unit, a file whose side file FILE.quelvar (written by --from-dem and --import)\n"
    "names its unit is computed in that unit.\n"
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
    "distance other than 0, a start at the highest point, numbers the grid does not show exactly, lines\n"
    "holding one number, distances that look like the other unit), and the failure message of a file\n"
    "that fails (its other fields empty; \"line 3: MESSAGE: \"TEXT\"\" where a line is at fault).\n"
    "Distances and elevations are shown as the grid shows them (2 and 3 decimals), without leading\n"
    "blanks. A FOLDER stands for the regular files directly in it (links followed, sub-folders not\n"
    "searched), sorted by name.\n"
    "\n"
    "--import writes each TABLE (a spreadsheet's CSV, a GIS or survey export: UTF-8 with or without a\n"
    "byte-order mark, UTF-16, or GB18030) as a node file, beside it as STEM.txt unless --out names it,\n"
    "and prints NODEFILE<TAB>N nodes, with the unit when the table gives the distances one, then notes\n"
    "TABLE[:LINE]: note: MESSAGE of what it chose (columns, number style, unit, rows used and skipped).\n"
    "Fields are separated by tabs, \";\" or \",\" (the one in most rows, or a first line sep=;) or\n"
    "blanks. The header is the last row without numbers above the first with some (title rows above\n"
    "it, a unit row under it and total rows at the end are skipped); its names pick the columns by a\n"
    "known word (distance, station, chainage, 累距, 起点距, 里程, 桩号; elevation, level, z, h, 高程,\n"
    "河底; the bed over another elevation; x only without y). Each column's decimal mark is decided\n"
    "from its numbers, the other of \".\" and \",\" grouping digits; a number that reads two ways\n"
    "(\"1,181\") with nothing to tell is refused: --decimal chooses. The table's own numbers are\n"
    "written, and one with more decimals than the grid shows (2 for distances, 3 for elevations) is\n"
    "refused unless --round writes it as the grid shows it or it is float noise next to such a decimal.\n"
    "Problems are reported as TABLE:LINE: MESSAGE: \"TEXT\" (the first 20), and nothing is written then.\n"
    "A workbook (.xlsx, .xls, .ods) or a GIS table (.gpkg, a .dbf, a .csv typed by a .csvt) is read\n"
    "through the geo module by the same rules, its numbers as the shortest decimals that are the\n"
    "stored doubles; LINE is the sheet's row (a GIS table's row, its field names line 1), and the line\n"
    "printed names the sheet or layer taken.\n"
    "\n"
    "--report OUT.pdf writes a calculation report (A4 PDF, Chinese, fonts embedded) for a reviewer:\n"
    "a title block (the title, which a newline in TEXT breaks; the project's fields, each a blank line\n"
    "to fill in by hand where its option is not given; the file, its folder and modification time,\n"
    "the report's date, the unit, the program), a signature block, the method's basis and formula,\n"
    "the working (L in km, the sum, 2*H0*L, the numerator, L*L, J) with the two result texts as\n"
    "above, the conclusion, the end-to-end and 10-85 slopes as comparisons, the warnings, the\n"
    "profile picture (figure 1) at a stated vertical exaggeration, and every node with its segment\n"
    "length and area term (table 1), on numbered pages. With several files (a FOLDER as for\n"
    "--summary, its PDF and .odt files and OUT left out) one report holds a contents list and a\n"
    "summary table, then a section per profile. A file that fails is reported as usual and listed in\n"
    "the summary; no report is written when none computes. OUT named .odt is the same report as an\n"
    "OpenDocument text for a word processor. Needs no display. OUT is replaced only once the new\n"
    "report is complete, and only when it is a report already (a PDF, or an OpenDocument text, told\n"
    "by its first bytes) unless --force is given; never a FIFO, a device or a file that may not be\n"
    "written.\n"
    "--from-dem DEM --line LINES makes a node file along each line of the layer from the DEM (any\n"
    "raster GDAL reads; band 1, its nodata honoured) and computes it as a given node file: one result\n"
    "line, or with --summary one record, per line, named after the file written. LINES is any vector\n"
    "data set GDAL reads (GeoPackage, Shapefile, GeoJSON, GPX, KML, ...): LineStrings, and\n"
    "MultiLineStrings whose parts each start where the one before ends. A line is brought into the\n"
    "DEM's coordinate system; distances are metres along it, planar in a projected system, geodesic\n"
    "on the ellipsoid in a geographic one. Distance 0 is the line's lower end. Samples lie --step apart\n"
    "(default: the DEM's cell size), the last at the line's end; each elevation is bilinear between the\n"
    "four nearest cell centres, or the nearest cell's where one of them is nodata. The files hold\n"
    "distances to 0.01 of the --unit, which is m here unless --unit km is given (0.01 km = 10 m), and\n"
    "elevations to 0.001 m: the step is rounded to that 0.01, and grows to length / 1000 for a line that\n"
    "would need more than 1001 nodes (a notice on standard error says so). A line that runs outside\n"
    "the DEM or over nodata fails, naming the place along it from its first point, as\n"
    "LINES: layer NAME, feature FID: MESSAGE; the other lines are still made.\n"
    "  --layer NAME      the layer, when the data set holds several layers of lines\n"
    "  --where EXPR      only the lines this attribute filter selects (OGR SQL, e.g. \"name = 'Alder'\")\n"
    "  --feature FID     only the line with this feature id\n"
    "  --name FIELD      name each file after this field's value (made safe as a file name; where it\n"
    "                    is empty, LAYER-FID.txt); without it, every file is LAYER-FID.txt\n"
    "  --step METRES     the distance between samples\n"
    "  --out FOLDER      where the node files go (default the current folder; made when missing)\n"
    "  --keep-direction  distance 0 at the line's first point instead of its lower end\n"
    "  --overwrite       replace node files that exist (without it, such a line fails)\n"
    "--from-outlet DEM --outlet X,Y finds the catchment of a section on the DEM and its longest flow\n"
    "path, and computes the path's profile: the DEM (band 1, at most 100,000,000 cells, or the window\n"
    "--extent reads) is filled from its edge and its nodata by a priority flood, flats drained towards\n"
    "where they spill, and each cell drains to its steepest neighbour (D8, true distances and cell areas:\n"
    "planar, or on the ellipsoid in a geographic system). The outlet moves to the cell of largest flow\n"
    "accumulation within --snap METRES (default two cells; 0 leaves it), said in a notice. Into --out it\n"
    "writes NAME.txt, the node file along the longest flow path (distance 0 at the outlet, sampled as\n"
    "--from-dem samples a line), and NAME.gpkg with the layers outlet, catchment (area_km2) and flowpath\n"
    "(length_m), then prints FILE<TAB>LENGTH<TAB>SLOPE<TAB>F=AREA(km\xC2\xB2); --summary adds the columns\n"
    "area_km2, outlet_x, outlet_y and snapped_m. A catchment that reaches the DEM's edge or its nodata\n"
    "is a notice (F and L are then lower bounds).\n"
    "  --outlet X,Y      the outlet, in the DEM's coordinate system unless --crs names another\n"
    "  --outlets POINTS  each point of a layer GDAL reads (CSV with X and Y columns too), one result\n"
    "                    each; --layer, --where and --name as for --from-dem (NAME: the field, else\n"
    "                    LAYER-FID)\n"
    "  --filled          the profile's elevations from the filled surface instead of the DEM\n"
    "\n"
    "Options:\n"
    "  --unit km|m   the unit of the distances in the files (default km, with --from-dem m); the length\n"
    "                is always in km\n"
    "  --nodes       list the nodes instead of computing\n"
    "  --sheet       print the computation sheet of one file\n"
    "  --summary     print one CSV record per file\n"
    "  --jobs N      process up to N files at once (default: the cores it may use; 1: one after the\n"
    "                other); the output is the same, in the order of the arguments\n"
    "  --report OUT  write the calculation report of the files to OUT (PDF, or .odt)\n"
    "  --title TEXT  the report's title (default: "
    "\xE6\xB2\xB3\xE9\x81\x93\xE7\xBA\xB5\xE6\x96\xAD\xE9\x9D\xA2"
    "\xE5\xB9\xB3\xE5\x9D\x87\xE6\xAF\x94\xE9\x99\x8D\xE8\xAE\xA1\xE7\xAE\x97\xE4\xB9\xA6)\n"
    "  --exaggeration N  the picture's vertical exaggeration, 0.01 to 100000 (default: a round one\n"
    "                that fits)\n"
    "  --project TEXT, --stage TEXT, --number TEXT, --river TEXT, --section TEXT, --datum TEXT,\n"
    "  --source TEXT  the report's project name, design stage, report number, river or basin, the\n"
    "                section computed, the elevation datum, and the map or survey with its scale\n"
    "  --force       with --report: replace an existing OUT that is no report\n"
    "  --import      write each table as a node file, with:\n"
    "    --out NODEFILE   the node file of the one table (default: beside it, STEM.txt)\n"
    "    --columns A,B    the distance and the elevation column: positions from 1 or header names\n"
    "    --separator C    comma, semicolon, tab or blanks (default: detected)\n"
    "    --decimal M      point or comma: the numbers' decimal mark (default: decided from them)\n"
    "    --to-unit U      m or km: convert the distances, exactly, from the unit the header names\n"
    "    --force          replace an existing node file (never a table of the run)\n"
    "    --round          write numbers with more decimals than the grid shows as it shows them\n"
    "    --sheet NAME     the workbook's sheet (default: the first that holds a profile)\n"
    "    --layer NAME     the GIS data set's layer (default: the first that holds a profile)\n"
    "    --all-sheets     each sheet that holds numbers as its own node file, BOOK-SHEET.txt\n"
    "  --help        show this text\n"
    "--nodes, --sheet, --summary, --report and --import exclude each other.\n"
    "\n"
    "Exit status: 0 when every file succeeded, 1 when any failed, 2 for bad arguments.\n";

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
