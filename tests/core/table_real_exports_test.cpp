// Tables written by the programs hydrologists export profiles from (tests/core/make_real_tables
// wrote the real-* ones, all of one profile; the hand-* ones are as Excel and survey offices write
// them): each imports exactly the numbers a person sees in the spreadsheet, or is refused with the
// line and the message that says what to do. Never a wrong number.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/failure.h"
#include "core/table_import.h"
#include "core/table_node_file.h"
#include "core/table_texts.h"
#include "tests/core/case_name.h"
#include "tests/core/number_fixtures.h"

namespace quelvar {
namespace {

using Nodes = std::vector<std::pair<std::string, std::string>>;
using Problems = std::vector<std::pair<int, std::string>>;  // line, message

// The profile as each kind of export writes its numbers.
const Nodes kShown = {
    {"0.00", "1180.500"}, {"1210.75", "1181.250"}, {"2450.50", "1182.875"}, {"3810.00", "1184.040"}};
const Nodes kShownWholeElevations = {
    {"0.00", "1181"}, {"1210.75", "1181"}, {"2450.50", "1183"}, {"3810.00", "1184"}};
// The same numbers as kShown without trailing zeros. A separate list is needed because the test
// compares texts, and 1180.5 and 1180.500 differ as texts.
const Nodes kShortest = {
    {"0", "1180.5"}, {"1210.75", "1181.25"}, {"2450.5", "1182.875"}, {"3810", "1184.04"}};
// Whole distances keep one zero decimal here, 0.0 and 3810.0; the rest matches kShortest.
const Nodes kPandas = {
    {"0.0", "1180.5"}, {"1210.75", "1181.25"}, {"2450.5", "1182.875"}, {"3810.0", "1184.04"}};

// Builds the options by position, so a case can set a later one by passing std::nullopt for those
// before it. Whatever is left empty is for the reader to work out from the table.
TableOptions Options(std::optional<DistanceUnit> toUnit = std::nullopt,
                     std::optional<DecimalMark> decimal = std::nullopt,
                     std::optional<TableColumns> columns = std::nullopt) {
  TableOptions options;
  options.toUnit = toUnit;
  options.decimal = decimal;
  options.columns = std::move(columns);
  return options;
}

// One fixture file, how to read it and the one outcome expected of it: either the exact node texts
// and unit, or the problems. A case that expects problems leaves the nodes empty, and that is not
// a claim that the read returned none.
struct ExportCase {
  const char* name;
  const char* file;
  TableOptions options;
  Nodes nodes;             // or
  // The line is the table's own, counted from 1 with the header included; 0 stands for a problem
  // with the file as a whole, such as a PDF given as a table.
  Problems problems = {};  // of the table's read, or else of the node file's exact numbers
  // Left at its default by cases whose table names no unit. It is compared only when no problem is
  // expected.
  DistanceUnit unit = DistanceUnit::kNotNamed;
};
void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.name << ": " << c.file; }

class RealExports : public ::testing::TestWithParam<ExportCase> {};

// Runs a file through two stages, reading the table and then checking its numbers against the
// grid, and gathers the problems of whichever stage objects first. Anything unexpected from either
// stage fails the case, since the gathered list must equal the expected one, in order.
TEST_P(RealExports, ImportExactlyOrAreRefusedSayingWhatToDo) {
  const ExportCase& c = GetParam();
  const TableRead read = ReadTableFile(std::string(QUELVAR_TABLE_FIXTURES) + "/" + c.file, c.options);
  Problems problems;
  for (const TableProblem& problem : read.problems) problems.emplace_back(problem.line, problem.message);
  if (problems.empty()) {
    for (const TableProblem& problem : ImportNodes(read.nodes, TableRounding::kExact).shownOtherwise)
      problems.emplace_back(problem.line, problem.message);
  }
  EXPECT_EQ(problems, c.problems);
  Nodes nodes;
  for (const TableNode& node : read.nodes) {
    nodes.emplace_back(node.distance, node.elevation);
    // Ties each node's stored numbers to its texts, so neither can change without the other. This
    // runs for refused tables too, on whatever nodes they returned.
    EXPECT_EQ(node.x, test::Stored(node.distance));
    EXPECT_EQ(node.h, test::Stored(node.elevation));
  }
  // Tests the expected problems, not the ones found: a case meant to import still compares its
  // nodes after an unexpected refusal, which shows how far the read got.
  if (c.problems.empty()) {
    EXPECT_EQ(nodes, c.nodes);
    EXPECT_EQ(read.unit, c.unit);
  }
}

using D = DistanceUnit;
using M = DecimalMark;
// The message for the field 1,181 when nothing in its column settles the mark: 1.181 if the comma
// is decimal, 1181 if it groups digits. The first argument is the mark in doubt, so the German
// files pass a point instead.
const std::string kTwoWays1181 = TableTwoReadings(',', "1.181", "1181");
// The same doubt for a distance: 1210.75 shown in whole metres is 1211, written 1,211.
const std::string kTwoWays1211 = TableTwoReadings(',', "1.211", "1211");

INSTANTIATE_TEST_SUITE_P(
    Tables, RealExports,
    ::testing::Values(
        // LibreOffice Calc 7.4, as shown: "#,##0.00" and "#,##0.000" in English, German, French.
        ExportCase{"libreoffice_english_comma_quotes_grouped_numbers",
                   "real-lo-en-comma.csv",
                   {},
                   kShown,
                   {},
                   D::kMetres},
        ExportCase{"libreoffice_english_semicolon", "real-lo-en-semicolon.csv", {}, kShown, {}, D::kMetres},
        ExportCase{"libreoffice_english_tab", "real-lo-en-tab.tsv", {}, kShown, {}, D::kMetres},
        ExportCase{"libreoffice_english_utf16", "real-lo-en-utf16.txt", {}, kShown, {}, D::kMetres},
        ExportCase{"libreoffice_german_semicolon", "real-lo-de-semicolon.csv", {}, kShown, {}, D::kMetres},
        ExportCase{"libreoffice_german_comma_quotes_decimal_commas",
                   "real-lo-de-comma.csv",
                   {},
                   kShown,
                   {},
                   D::kMetres},
        ExportCase{"libreoffice_french_no_break_space_grouping",
                   "real-lo-fr-semicolon.csv",
                   {},
                   kShown,
                   {},
                   D::kMetres},
        // "#,##0": whole metres, grouped; the distances' decimals tell the mark, or nothing does.
        ExportCase{"libreoffice_english_whole_elevations_told_by_the_distances",
                   "real-lo-en-whole-elevation-tab.tsv",
                   {},
                   kShownWholeElevations,
                   {},
                   D::kMetres},
        ExportCase{"libreoffice_german_whole_elevations_told_by_the_distances",
                   "real-lo-de-whole-elevation-semicolon.csv",
                   {},
                   kShownWholeElevations,
                   {},
                   D::kMetres},
        ExportCase{"libreoffice_english_whole_metres_read_two_ways",
                   "real-lo-en-whole-tab.tsv",
                   {},
                   {},
                   {{2, kTwoWays1181}, {3, kTwoWays1211}}},
        ExportCase{"libreoffice_english_whole_metres_with_decimal_point_chosen",
                   "real-lo-en-whole-tab.tsv",
                   Options(std::nullopt, M::kPoint),
                   {{"0", "1181"}, {"1211", "1181"}, {"2451", "1183"}, {"3810", "1184"}},
                   {},
                   D::kMetres},
        ExportCase{
            "libreoffice_german_whole_metres_comma_separated_read_two_ways",
            "real-lo-de-whole-comma.csv",
            {},
            {},
            {{2, TableTwoReadings('.', "1.181", "1181")}, {3, TableTwoReadings('.', "1.211", "1211")}}},
        // A Chinese survey sheet: title row, 桩号 beside 累距, a unit row, the bed beside the water, 合计.
        ExportCase{"libreoffice_chinese_survey_sheet", "real-lo-zh-survey.csv", {}, kShown, {}, D::kMetres},
        ExportCase{"libreoffice_chinese_survey_sheet_gb18030",
                   "real-lo-zh-survey-gb18030.csv",
                   {},
                   kShown,
                   {},
                   D::kMetres},
        ExportCase{
            "survey_sheet_columns_by_position",
            "real-lo-zh-survey.csv",
            Options(std::nullopt, std::nullopt, TableColumns{"3", "5"}),
            {{"0.00", "1182.100"}, {"1210.75", "1182.900"}, {"2450.50", "1183.600"}, {"3810.00", "1185.300"}},
            {},
            D::kMetres},
        ExportCase{"survey_sheet_chainages_by_name",
                   "real-lo-zh-survey.csv",
                   Options(std::nullopt, std::nullopt, TableColumns{"桩号", "河底高程"}),
                   {{"0", "1180.500"}, {"1210.75", "1181.250"}, {"2450.5", "1182.875"}, {"3810", "1184.040"}},
                   {},
                   D::kMetres},
        // Files of other kinds given as tables.
        ExportCase{
            "libreoffice_workbook",
            "real-lo-workbook.csv",
            {},
            {},
            {{0, TableNotATable("a ZIP archive (an .xlsx or .ods workbook, or another ZIP-based file)")}}},
        ExportCase{"libreoffice_pdf", "real-lo-pdf.csv", {}, {}, {{0, TableNotATable("a PDF document")}}},
        ExportCase{"gdal_geotiff",
                   "real-gdal-raster.csv",
                   {},
                   {},
                   {{0, TableNotATable("a TIFF image (a GeoTIFF raster, perhaps)")}}},
        ExportCase{"gdal_png", "real-gdal-png.csv", {}, {}, {{0, TableNotATable("a PNG image")}}},
        ExportCase{"gdal_jpeg", "real-gdal-jpeg.txt", {}, {}, {{0, TableNotATable("a JPEG image")}}},
        // Gnumeric 1.12 ssconvert.
        ExportCase{"gnumeric_english_preserved_formats",
                   "real-gnumeric-en-semicolon.csv",
                   {},
                   kShown,
                   {},
                   D::kMetres},
        ExportCase{"gnumeric_german_locale", "real-gnumeric-de-semicolon.csv", {}, kShown, {}, D::kMetres},
        ExportCase{"gnumeric_raw_values", "real-gnumeric-raw.csv", {}, kShortest, {}, D::kMetres},
        ExportCase{"gnumeric_whole_metres_read_two_ways",
                   "real-gnumeric-en-whole.tsv",
                   {},
                   {},
                   {{2, kTwoWays1181}, {3, kTwoWays1211}}},
        // GDAL 3.6 ogr2ogr -f CSV.
        ExportCase{
            "ogr2ogr_as_xy_distance_named_over_x", "real-ogr-as-xy.csv", {}, kShortest, {}, D::kMetres},
        ExportCase{"ogr2ogr_as_xy_semicolon", "real-ogr-as-xy-semicolon.csv", {}, kShortest, {}, D::kMetres},
        ExportCase{
            "ogr2ogr_as_xyz_without_distance", "real-ogr-as-xyz.csv", {}, {}, {{1, kTableMapCoordinates}}},
        // pandas 1.5 to_csv.
        ExportCase{"pandas_bed_over_water_surface", "real-pandas-bed.csv", {}, kPandas, {}, D::kMetres},
        ExportCase{"pandas_decimal_comma", "real-pandas-decimal-comma.csv", {}, kPandas, {}, D::kMetres},
        ExportCase{"pandas_float_noise_is_the_decimal",
                   "real-pandas-noise.csv",
                   {},
                   {{"0.0", "1182.1"}, {"1210.75", "1182.9"}, {"2450.5", "1183.6"}, {"3810", "1185.3"}},
                   {},
                   D::kMetres},
        ExportCase{"pandas_km_at_metre_resolution",
                   "real-pandas-km.csv",
                   {},
                   {},
                   {{3, TableShownOtherwise(kDistance, 2)}}},
        ExportCase{"pandas_km_converted_to_metres",
                   "real-pandas-km.csv",
                   Options(D::kMetres),
                   {{"0", "1180.5"}, {"125", "1181.25"}, {"1210", "1182.875"}, {"2450", "1184.04"}},
                   {},
                   D::kMetres},
        ExportCase{"pandas_two_water_levels",
                   "real-pandas-two-levels.csv",
                   {},
                   {},
                   {{1, TableTwoColumns(kElevation, "2 \"water level left\"", "3 \"water level right\"")}}},
        // R 4.2.
        ExportCase{"r_write_csv", "real-r-write-csv.csv", {}, kShortest},
        ExportCase{"r_write_csv2", "real-r-write-csv2.csv", {}, kShortest},
        ExportCase{"r_write_table_row_names", "real-r-write-table.txt", {}, kShortest},
        ExportCase{"r_utf16le_without_byte_order_mark", "real-r-utf16le.txt", {}, kShortest},
        // By hand, as Excel and survey offices write them.
        ExportCase{"excel_separator_line", "hand-excel-sep.csv", {}, kShortest},
        ExportCase{"survey_sheet_chainages_without_k_and_a_total",
                   "hand-survey-chainage.tsv",
                   {},
                   kShortest,
                   {},
                   D::kMetres},
        ExportCase{"chinese_compound_names_in_km",
                   "hand-compound-names.csv",
                   {},
                   {{"0", "1180.5"}, {"1.21", "1181.25"}, {"2.45", "1182.875"}, {"3.81", "1184.04"}},
                   {},
                   D::kKilometres},
        ExportCase{"grouping_by_blanks", "hand-space-grouping.csv", {}, kShortest},
        ExportCase{"x_is_the_distance_without_y", "hand-x-only.csv", {}, kShortest},
        ExportCase{"whole_metres_comma_separated_read_two_ways",
                   "hand-whole-metres-comma.csv",
                   {},
                   {},
                   {{2, TableTwoReadings('.', "1.000", "1000")}}}),
    test::CaseName());

}  // namespace
}  // namespace quelvar
