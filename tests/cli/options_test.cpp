// The calculator's arguments: what each means, and which it refuses with what reason.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "cli/options.h"
#include "tests/cli/calculator_fixture.h"

namespace quelvar {
namespace {

// Passes argument lists to ParseOptions and checks either the Options it returns or the exact text
// of the ArgumentProblem it throws. Two tables of cases drive the parameterized tests, one for
// accepted lists and one for refused ones; the import, report and DEM options, which fill more
// fields than the accepted table has, get tests of their own. The files named in the arguments are
// never created here, so a case rests on the text of the arguments alone.
struct AcceptedCase {
  const char* name;
  std::vector<std::string> args;
  Mode mode;
  bool metres;
  bool help;
  std::vector<std::string> files;
  // Last and with a default, so that most cases can leave it out. They then also check that
  // without --jobs the parsed value is 0, a number the option itself refuses.
  unsigned jobs = 0;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AcceptedCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const AcceptedCase& c, std::ostream* os) { *os << c.name << ": " << test::Joined(c.args); }

// The suite name links TEST_P with INSTANTIATE_TEST_SUITE_P; renaming it means changing all three
// places.
class AcceptedArguments : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(AcceptedArguments, ReadAsTheirOptions) {
  const AcceptedCase& c = GetParam();
  // A list that is wrongly refused throws here, and GoogleTest reports the escaped exception as
  // the failure of that case.
  const Options options = ParseOptions(c.args);
  EXPECT_EQ(options.mode, c.mode);
  EXPECT_EQ(options.metres, c.metres);
  EXPECT_EQ(options.help, c.help);
  // The order of the files counts, and so do empty names: after a double dash, an empty argument
  // is still a file.
  EXPECT_EQ(options.files, c.files);
  EXPECT_EQ(options.jobs, c.jobs);
}

using V = std::vector<std::string>;
// Values are positional: name, arguments, mode, metres, help, files, jobs. Options may stand
// before or after the files. A repeated unit is settled by the last one, so m and then km leaves
// metres false, while a repeated mode is harmless as long as it is the same. Help drops the rules
// on the number of files, which is why --sheet with two files passes there. The job count is read
// as decimal despite a leading zero: 01024 gives 1024, the highest number allowed.
INSTANTIATE_TEST_SUITE_P(
    Options, AcceptedArguments,
    ::testing::Values(
        AcceptedCase{"results_by_default", V{"a.txt", "b.txt"}, Mode::kResults, false, false,
                     V{"a.txt", "b.txt"}},
        AcceptedCase{"unit_after_the_files", V{"a.txt", "--unit", "m"}, Mode::kResults, true, false,
                     V{"a.txt"}},
        AcceptedCase{"unit_with_equals", V{"--unit=m", "a.txt"}, Mode::kResults, true, false, V{"a.txt"}},
        AcceptedCase{"last_unit_counts", V{"--unit", "m", "--unit=km", "a.txt"}, Mode::kResults, false, false,
                     V{"a.txt"}},
        AcceptedCase{"nodes", V{"--nodes", "a.txt"}, Mode::kNodes, false, false, V{"a.txt"}},
        AcceptedCase{"a_mode_twice_is_one_mode", V{"--nodes", "a.txt", "--nodes"}, Mode::kNodes, false, false,
                     V{"a.txt"}},
        AcceptedCase{"sheet_of_one_file", V{"--unit", "m", "--sheet", "a.txt"}, Mode::kSheet, true, false,
                     V{"a.txt"}},
        AcceptedCase{"summary_of_files_and_folders", V{"--summary", "reach", "a.txt"}, Mode::kSummary, false,
                     false, V{"reach", "a.txt"}},
        AcceptedCase{"dash_is_a_file", V{"-"}, Mode::kResults, false, false, V{"-"}},
        AcceptedCase{"after_double_dash_every_argument_is_a_file", V{"--", "--unit", "-x", ""},
                     Mode::kResults, false, false, V{"--unit", "-x", ""}},
        AcceptedCase{"help_needs_no_file", V{"--help"}, Mode::kResults, false, true, V{}},
        AcceptedCase{"short_help", V{"-h"}, Mode::kResults, false, true, V{}},
        AcceptedCase{"help_lifts_the_file_count_rules", V{"--sheet", "a.txt", "b.txt", "--help"},
                     Mode::kSheet, false, true, V{"a.txt", "b.txt"}},
        AcceptedCase{"jobs_default_to_the_cores", V{"a.txt"}, Mode::kResults, false, false, V{"a.txt"}, 0},
        AcceptedCase{"jobs", V{"--jobs", "8", "a.txt"}, Mode::kResults, false, false, V{"a.txt"}, 8},
        AcceptedCase{"one_job_with_equals", V{"--summary", "--jobs=1", "a"}, Mode::kSummary, false, false,
                     V{"a"}, 1},
        AcceptedCase{"most_jobs", V{"--jobs", "01024", "a.txt"}, Mode::kResults, false, false, V{"a.txt"},
                     1024}),
    test::CaseName());

TEST(ImportOptions, ReadAsTheTablesOptions) {
  // The value of --columns is split at its comma into 2 and elevation (m). Blanks and brackets
  // belong to the name.
  const Options given = ParseOptions({"--import", "survey.csv", "--out", "reach.txt",
                                      "--columns=2,elevation (m)", "--separator", ";", "--force", "--round"});
  EXPECT_EQ(given.mode, Mode::kImport);
  EXPECT_EQ(given.files, (std::vector<std::string>{"survey.csv"}));
  EXPECT_EQ(given.out, "reach.txt");
  // ASSERT and not EXPECT, because the next lines dereference the optional and must not run when
  // it is empty.
  ASSERT_TRUE(given.table.columns.has_value());
  // Positions stay text at this stage, since a column may be given by number or by name and both
  // share one field.
  EXPECT_EQ(given.table.columns->distance, "2");
  EXPECT_EQ(given.table.columns->elevation, "elevation (m)");
  EXPECT_EQ(given.table.separator, Separator::kSemicolon);
  EXPECT_TRUE(given.force);
  EXPECT_TRUE(given.round);

  // Columns and separator stay unset when not given, not set to some default, so the import can
  // tell a missing choice from a made one. The output name shows the same by being empty.
  const Options detected = ParseOptions({"--import", "a.csv", "b.tsv"});
  EXPECT_EQ(detected.out, "");
  EXPECT_FALSE(detected.table.columns.has_value());
  EXPECT_FALSE(detected.table.separator.has_value());
  EXPECT_FALSE(detected.force);
  EXPECT_FALSE(detected.round);

  // Each separator can be given as the character or as a word. The tab has a third form, a
  // backslash followed by the letter t, which is what arrives when a shell passes the two
  // characters on unchanged.
  const std::vector<std::pair<std::string, Separator>> separators = {
      {",", Separator::kComma},  {"comma", Separator::kComma},  {"semicolon", Separator::kSemicolon},
      {"\t", Separator::kTab},   {"tab", Separator::kTab},      {"\\t", Separator::kTab},
      {" ", Separator::kBlanks}, {"blanks", Separator::kBlanks}};
  // The value is joined with an equals sign, so a blank or a tab is tested as part of a single
  // argument.
  for (const auto& [text, separator] : separators)
    EXPECT_EQ(ParseOptions({"--import", "a.csv", "--separator=" + text}).table.separator, separator) << text;
}

TEST(ReportOptions, ReadTheOutputTitleAndExaggerationInEitherSpelling) {
  // The title holds a blank and text outside ASCII and must come back unchanged as one value. The
  // two names at the end are inputs, not values of the options before them.
  const Options spaced = ParseOptions({"--report", "r.pdf", "--title", "某河 计算书", "--exaggeration", "20",
                                       "--unit", "m", "reach", "a.txt"});
  EXPECT_EQ(spaced.mode, Mode::kReport);
  EXPECT_EQ(spaced.reportFile, "r.pdf");
  EXPECT_EQ(spaced.reportTitle, "某河 计算书");
  // 20 and the 2.5 below have exact binary forms, so comparing for equality is sound. A value such
  // as 0.1 would depend on how both sides were rounded.
  EXPECT_EQ(spaced.exaggeration, 20);
  EXPECT_TRUE(spaced.metres);
  EXPECT_EQ(spaced.files, (V{"reach", "a.txt"}));
  // Here a file comes first and each value follows an equals sign, the opposite of the list above
  // in both respects.
  const Options joined = ParseOptions({"a.txt", "--report=out/r.pdf", "--exaggeration=2.5", "--title="});
  EXPECT_EQ(joined.reportFile, "out/r.pdf");
  EXPECT_EQ(joined.exaggeration, 2.5);
  // An empty title is accepted, whereas an empty report file is refused in the table of refused
  // cases.
  EXPECT_EQ(joined.reportTitle, "");
  // 0 can serve as the mark for not given because a typed exaggeration has to lie between 0.01 and
  // 100000.
  EXPECT_EQ(ParseOptions({"--report", "r.pdf", "a.txt"}).exaggeration, 0);  // chosen to fit
  // Giving --report does not imply permission to replace a file; that takes --force, which may
  // stand before the mode it goes with.
  EXPECT_FALSE(joined.force);
  EXPECT_TRUE(ParseOptions({"--force", "--report", "r.pdf", "a.txt"}).force);
}

// The title block's fields, each its own option; those not given stay empty, to be left blank.
TEST(ReportOptions, ReadTheTitleBlocksFields) {
  // Both spellings are mixed in one list, so a field that handled only one of them would show up
  // as empty.
  const Options options =
      ParseOptions({"--report", "r.odt", "--project", "某某水库工程", "--stage=初步设计", "--number", "JS-01",
                    "--river=清水河", "--datum", "1985国家高程基准", "a.txt"});
  // ReportFields is filled by position: project, stage, number, river, section, datum, source. The
  // fifth and the seventh are empty because --section and --source are not given; a new or moved
  // member shifts the values here.
  const ReportFields expected{"某某水库工程", "初步设计", "JS-01", "清水河", "", "1985国家高程基准", ""};
  EXPECT_EQ(options.reportFields, expected);
  // An explicitly empty --section is accepted and ends up equal to one not given. The source keeps
  // its colon and its blank, as only the equals sign after the option name divides the argument.
  EXPECT_EQ(
      ParseOptions({"--report", "r.pdf", "--section", "", "--source=1:10000 地形图", "a.txt"}).reportFields,
      (ReportFields{"", "", "", "", "", "", "1:10000 地形图"}));
}

// One message covers all nine options, whichever of them was used, so the cases below share it. An
// option added to the group changes this text.
constexpr const char* kReportOnly =
    "--title, --exaggeration, --project, --stage, --number, --river, --section, --datum and --source go with "
    "--report";

// The problem is the whole message, compared exactly, so rewording one in the parser means
// changing its cases here.
struct RefusedCase {
  const char* name;
  std::vector<std::string> args;
  std::string problem;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name << ": " << test::Joined(c.args); }

class RefusedArguments : public ::testing::TestWithParam<RefusedCase> {};

// The test passes only through the catch. If ParseOptions returns, ADD_FAILURE records the
// acceptance, and an exception of another type escapes and fails the case as well.
TEST_P(RefusedArguments, SayWhy) {
  const RefusedCase& c = GetParam();
  try {
    ParseOptions(c.args);
    ADD_FAILURE() << "accepted";
  } catch (const ArgumentProblem& problem) {
    // The expected side is a std::string, so the characters are compared and not two pointers.
    EXPECT_EQ(problem.what(), c.problem);
  }
}

// Arguments are judged in order: with --verbose before a bad unit, only --verbose is reported.
// Help does not excuse a bad value, only a wrong number of files. An option takes the next
// argument even if it starts with a dash, so --jobs -2 is refused for its range and not for a
// missing value. The limits are tried from outside: 0 and 1025 for jobs, and a number of 23 digits
// that no 64-bit integer holds. Numbers must use up their whole text, so 10x and 10m fail, and inf
// is no number either.
INSTANTIATE_TEST_SUITE_P(
    Options, RefusedArguments,
    ::testing::Values(
        RefusedCase{"nothing", V{}, "no node file given"},
        RefusedCase{"options_without_a_file", V{"--unit", "m", "--nodes"}, "no node file given"},
        RefusedCase{"sheet_without_a_file", V{"--sheet"}, "no node file given"},
        RefusedCase{"summary_without_a_file", V{"--summary"}, "no node file given"},
        RefusedCase{"sheet_of_two_files", V{"--sheet", "a.txt", "a.txt"}, "--sheet takes one node file"},
        RefusedCase{"unit_without_a_value", V{"a.txt", "--unit"}, "--unit needs km or m"},
        RefusedCase{"unknown_unit", V{"--unit", "ft", "a.txt"}, "unknown unit 'ft' (km or m)"},
        RefusedCase{"empty_unit", V{"--unit=", "a.txt"}, "unknown unit '' (km or m)"},
        RefusedCase{"unit_refused_even_with_help", V{"--help", "--unit", "ft"},
                    "unknown unit 'ft' (km or m)"},
        RefusedCase{"unknown_option", V{"--verbose", "a.txt"}, "unknown option '--verbose'"},
        RefusedCase{"unknown_short_option", V{"-x", "a.txt"}, "unknown option '-x'"},
        RefusedCase{"sheet_and_summary", V{"--sheet", "--summary", "a.txt"},
                    "--nodes, --sheet, --summary, --report and --import exclude each other"},
        RefusedCase{"nodes_and_sheet", V{"--nodes", "--sheet", "a.txt"},
                    "--nodes, --sheet, --summary, --report and --import exclude each other"},
        RefusedCase{"summary_then_nodes", V{"--summary", "a.txt", "--nodes"},
                    "--nodes, --sheet, --summary, --report and --import exclude each other"},
        RefusedCase{"jobs_without_a_value", V{"a.txt", "--jobs"},
                    "--jobs needs a number of files to process at once"},
        RefusedCase{"no_jobs", V{"--jobs", "0", "a.txt"},
                    "--jobs takes a whole number from 1 to 1024, not '0'"},
        RefusedCase{"too_many_jobs", V{"--jobs=1025", "a.txt"},
                    "--jobs takes a whole number from 1 to 1024, not '1025'"},
        RefusedCase{"jobs_beyond_any_integer", V{"--jobs", "99999999999999999999999", "a.txt"},
                    "--jobs takes a whole number from 1 to 1024, not '99999999999999999999999'"},
        RefusedCase{"negative_jobs", V{"--jobs", "-2", "a.txt"},
                    "--jobs takes a whole number from 1 to 1024, not '-2'"},
        RefusedCase{"jobs_not_a_number", V{"--jobs=four", "a.txt"},
                    "--jobs takes a whole number from 1 to 1024, not 'four'"},
        RefusedCase{"empty_jobs", V{"--jobs=", "a.txt"},
                    "--jobs takes a whole number from 1 to 1024, not ''"},
        RefusedCase{"report_and_summary", V{"--summary", "--report", "r.pdf", "a.txt"},
                    "--nodes, --sheet, --summary, --report and --import exclude each other"},
        RefusedCase{"report_without_its_file", V{"a.txt", "--report"}, "--report needs a value"},
        RefusedCase{"report_with_an_empty_file", V{"--report=", "a.txt"}, "--report needs a value"},
        RefusedCase{"report_without_a_profile", V{"--report", "r.pdf"}, "no node file given"},
        RefusedCase{"title_without_report", V{"--title", "T", "a.txt"}, kReportOnly},
        RefusedCase{"exaggeration_without_report", V{"--exaggeration=10", "a.txt"}, kReportOnly},
        RefusedCase{"project_without_report", V{"--project=某某水库", "a.txt"}, kReportOnly},
        RefusedCase{"field_without_value", V{"--report", "r.pdf", "a.txt", "--datum"},
                    "--datum needs a value"},
        RefusedCase{"exaggeration_not_a_number", V{"--report", "r.pdf", "--exaggeration", "ten", "a.txt"},
                    "--exaggeration needs a number from 0.01 to 100000, not \'ten\'"},
        RefusedCase{"exaggeration_with_a_unit", V{"--report", "r.pdf", "--exaggeration", "10x", "a.txt"},
                    "--exaggeration needs a number from 0.01 to 100000, not \'10x\'"},
        RefusedCase{"exaggeration_zero", V{"--report", "r.pdf", "--exaggeration=0", "a.txt"},
                    "--exaggeration needs a number from 0.01 to 100000, not \'0\'"},
        RefusedCase{"exaggeration_infinite", V{"--report", "r.pdf", "--exaggeration=inf", "a.txt"},
                    "--exaggeration needs a number from 0.01 to 100000, not \'inf\'"},
        RefusedCase{"the_first_problem_counts", V{"--verbose", "--unit", "ft"}, "unknown option '--verbose'"},
        RefusedCase{"dem_without_lines", V{"--from-dem", "dem.tif"}, "--from-dem needs --line LINES"},
        RefusedCase{"lines_without_a_dem", V{"--line", "rivers.gpkg", "a.txt"},
                    "--line, --layer, --where, --feature, --name, --step, --keep-direction and "
                    "--overwrite go with --from-dem DEM (--layer, --where, --name, --step and --overwrite "
                    "with --from-outlet DEM too)"},
        RefusedCase{"dem_without_a_value", V{"--line", "rivers.gpkg", "--from-dem"},
                    "--from-dem needs a value"},
        RefusedCase{"where_and_feature",
                    V{"--from-dem", "d.tif", "--line", "l.gpkg", "--where", "x", "--feature", "3"},
                    "--where and --feature exclude each other"},
        RefusedCase{"dem_and_node_files", V{"--from-dem", "d.tif", "--line", "l.gpkg", "a.txt"},
                    "--from-dem takes no node files, it writes them ('a.txt')"},
        RefusedCase{"dem_and_sheet", V{"--from-dem", "d.tif", "--line", "l.gpkg", "--sheet"},
                    "--from-dem gives results or a --summary, not --nodes, --sheet, --report or --import"},
        RefusedCase{"dem_and_report", V{"--from-dem", "d.tif", "--line", "l.gpkg", "--report", "r.pdf"},
                    "--from-dem gives results or a --summary, not --nodes, --sheet, --report or --import"},
        RefusedCase{"step_not_a_number", V{"--from-dem", "d.tif", "--line", "l.gpkg", "--step", "10m"},
                    "--step needs a length in metres above 0, not '10m'"},
        RefusedCase{"step_zero", V{"--from-dem", "d.tif", "--line", "l.gpkg", "--step=0"},
                    "--step needs a length in metres above 0, not '0'"},
        RefusedCase{"step_infinite", V{"--from-dem", "d.tif", "--line", "l.gpkg", "--step", "inf"},
                    "--step needs a length in metres above 0, not 'inf'"},
        RefusedCase{"feature_not_whole", V{"--from-dem", "d.tif", "--line", "l.gpkg", "--feature", "1.5"},
                    "--feature needs a feature id (a whole number), not '1.5'"},
        RefusedCase{"empty_out_for_a_dem", V{"--from-dem", "d.tif", "--line", "l.gpkg", "--out="},
                    "--out needs a value"},
        RefusedCase{"dem_and_import", V{"--from-dem", "d.tif", "--line", "l.gpkg", "--import"},
                    "--from-dem gives results or a --summary, not --nodes, --sheet, --report or --import"},
        RefusedCase{"import_options_with_a_dem", V{"--from-dem", "d.tif", "--line", "l.gpkg", "--round"},
                    "--columns, --separator, --decimal, --to-unit and --round go with --import"},
        RefusedCase{"force_with_a_dem", V{"--from-dem", "d.tif", "--line", "l.gpkg", "--force"},
                    "--force goes with --import or --report"},
        RefusedCase{"force_without_import_or_report", V{"--summary", "--force", "a.txt"},
                    "--force goes with --import or --report"},
        RefusedCase{"out_without_a_mode", V{"a.txt", "--out", "b.txt"},
                    "--out goes with --import or --from-dem"},
        RefusedCase{"import_and_nodes", V{"--import", "--nodes", "a.csv"},
                    "--nodes, --sheet, --summary, --report and --import exclude each other"},
        RefusedCase{"import_without_a_table", V{"--import", "--force"}, "no table given"},
        RefusedCase{"out_for_two_tables", V{"--import", "a.csv", "b.csv", "--out", "a.txt"},
                    "--out takes one table"},
        RefusedCase{"out_without_a_value", V{"--import", "a.csv", "--out"}, "--out needs a value"},
        RefusedCase{"empty_out", V{"--import", "a.csv", "--out="}, "--out needs a value"},
        RefusedCase{"import_options_without_import", V{"--round", "a.txt"},
                    "--columns, --separator, --decimal, --to-unit and --round go with --import"},
        RefusedCase{"unknown_separator", V{"--import", "a.csv", "--separator", "|"},
                    "unknown separator '|' (comma, semicolon, tab or blanks)"},
        RefusedCase{
            "one_column", V{"--import", "a.csv", "--columns", "2"},
            "--columns '2' is not A,B (the distance and the elevation column, positions from 1 or names)"},
        RefusedCase{"three_columns", V{"--import", "a.csv", "--columns=1,2,3"},
                    "--columns '1,2,3' is not A,B (the distance and the elevation column, positions from 1 "
                    "or names)"}),
    test::CaseName());

TEST(DemArguments, ReadIntoTheirOptionsWithMetresByDefault) {
  // The value -3 after --feature shows that feature ids may be negative and that the dash does not
  // turn the value into an option. No --unit is given, which matters for the check on metres
  // below.
  const Options options = ParseOptions(V{"--summary", "--from-dem", "dem.tif", "--line=rivers.gpkg",
                                         "--layer", "rivers", "--feature", "-3", "--name", "gauge", "--step",
                                         "2.5", "--out", "profiles", "--keep-direction", "--overwrite"});
  // The options for a DEM exist only when --from-dem was given, so this has to stop the test
  // before the reference below is taken.
  ASSERT_TRUE(options.fromDem);
  // A reference into options, valid as long as options lives.
  const DemOptions& dem = *options.fromDem;
  // --from-dem is no mode of its own: it goes with the default results or, as here, with
  // --summary.
  EXPECT_EQ(options.mode, Mode::kSummary);
  // With a DEM the unit is metres unless stated, the reverse of node files, where metres is false
  // by default.
  EXPECT_TRUE(options.metres);
  EXPECT_EQ(dem.dem, "dem.tif");
  EXPECT_EQ(dem.lines, "rivers.gpkg");
  EXPECT_EQ(dem.layer, "rivers");
  EXPECT_EQ(dem.feature, -3);
  EXPECT_EQ(dem.nameField, "gauge");
  EXPECT_EQ(dem.step, 2.5);
  EXPECT_EQ(dem.folder, "profiles");
  EXPECT_TRUE(dem.keepDirection);
  EXPECT_TRUE(dem.overwrite);

  // The unit stands before --from-dem on purpose. If the parser set metres on reaching --from-dem,
  // it would overwrite the km already read; the default may apply only where no unit was given.
  const Options km =
      ParseOptions(V{"--unit", "km", "--from-dem", "dem.tif", "--line", "rivers.gpkg", "--where", "a = 1"});
  EXPECT_FALSE(km.metres);
  // The condition is kept as one piece, with its blanks and its own equals sign.
  EXPECT_EQ(km.fromDem->where, "a = 1");
  // Without --out the folder is the current one, whereas an import without --out leaves its output
  // name empty.
  EXPECT_EQ(km.fromDem->folder, ".");
  // No step is an empty optional and not 0, which the option refuses as a length.
  EXPECT_FALSE(km.fromDem->step);
  EXPECT_FALSE(ParseOptions(V{"a.txt"}).fromDem);
}

}  // namespace
}  // namespace quelvar
