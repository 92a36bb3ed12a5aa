// Tables as hydrologists get them (fixtures under tests/core/tables/, byte for byte as the tools
// write them) read as nodes, or refused with the line and the text that is wrong.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "core/failure.h"
#include "core/table_import.h"
#include "tests/core/case_name.h"
#include "tests/core/number_fixtures.h"

namespace quelvar {
namespace {

// Runs the table reader over fixture files, in-memory text and ready-made cells, and compares what
// comes back with expected nodes or expected problems. The two parameterized suites hold one file
// per case: one suite wants nodes and no problem, the other wants problems and no node. Both
// compare line numbers and texts exactly, so a reader that finds the right numbers on the wrong
// line still fails. The single tests after them build their tables in code, because they probe
// limits: capacity, the number of problems listed, the length of a quoted text and the time taken.
std::string Fixture(const std::string& name) { return std::string(QUELVAR_TABLE_FIXTURES) + "/" + name; }

// Holds a node as the table's text, not as a number, so "1.5" and "1.50" would count as different.
// The stored values x and h are left out here and checked separately in TableReads.
struct Node {
  int line;
  std::string distance;
  std::string elevation;
  friend bool operator==(const Node&, const Node&) = default;
};
// GoogleTest finds this overload through the argument's namespace and uses it when a comparison of
// node lists fails.
void PrintTo(const Node& n, std::ostream* os) { *os << n.line << ": " << n.distance << " " << n.elevation; }

std::vector<Node> NodesOf(const TableRead& read) {
  std::vector<Node> nodes;
  for (const TableNode& node : read.nodes) nodes.push_back({node.line, node.distance, node.elevation});
  return nodes;
}

// The gauge reach, 0/100, 1.5/101.75, 3.2/103.875, on the given lines; in metres with `metres`.
std::vector<Node> GaugeReach(int a, int b, int c, bool metres = false) {
  // Only the distances change with the unit, and the texts are not converted: a table in metres
  // must give "1500", not "1.5", and the unit is compared apart from the nodes.
  return {{a, "0", "100"}, {b, metres ? "1500" : "1.5", "101.75"}, {c, metres ? "3200" : "3.2", "103.875"}};
}

// Each argument is a header name or a position counted from 1, and the two may be mixed. In
// three-columns.txt, whose first row is "1 0 100", Columns("2", "3") picks 0 and 100.
TableOptions Columns(const char* distance, const char* elevation) {
  TableOptions options;
  options.columns = TableColumns{distance, elevation};
  return options;
}
// Sets nothing but the separator, so the columns are still found by the reader's own rules.
TableOptions SeparatedBy(Separator separator) {
  TableOptions options;
  options.separator = separator;
  return options;
}

// A case that leaves out the last two fields still checks them: the table must then name no unit
// and be plain UTF-8 without a mark.
struct ReadCase {
  const char* name;
  const char* file;
  TableOptions options;
  std::vector<Node> nodes;
  DistanceUnit unit = DistanceUnit::kNotNamed;
  TableEncoding encoding = TableEncoding::kUtf8;
};
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name << ": " << c.file; }

class TableReads : public ::testing::TestWithParam<ReadCase> {};

TEST_P(TableReads, GiveTheNodesWithTheirLines) {
  const ReadCase& c = GetParam();
  const TableRead read = ReadTableFile(Fixture(c.file), c.options);
  // Listed without stopping the test, so a table refused by mistake shows the reader's reasons as
  // well as the missing nodes.
  for (const TableProblem& problem : read.problems)
    ADD_FAILURE() << problem.line << ": " << problem.message << ": " << problem.text;
  EXPECT_EQ(NodesOf(read), c.nodes);
  EXPECT_EQ(read.unit, c.unit);
  EXPECT_EQ(read.encoding, c.encoding);
  for (const TableNode& node : read.nodes) {  // stored as the node file's reader stores its texts
    EXPECT_EQ(node.x, test::Stored(node.distance));
    EXPECT_EQ(node.h, test::Stored(node.elevation));
  }
}

using D = DistanceUnit;
using E = TableEncoding;
INSTANTIATE_TEST_SUITE_P(
    Tables, TableReads,
    ::testing::Values(
        ReadCase{"blanks_like_a_node_file", "blanks.txt", {}, GaugeReach(1, 2, 3)},
        ReadCase{"header_over_blanks_and_tabs_with_units",
                 "header-blanks.txt",
                 {},
                 GaugeReach(2, 3, 4, true),
                 D::kMetres},
        ReadCase{"comma_csv_with_header", "comma.csv", {}, GaugeReach(2, 3, 4)},
        ReadCase{
            "semicolon_csv_with_decimal_commas", "semicolon-decimal-commas.csv", {}, GaugeReach(2, 3, 4)},
        ReadCase{"blanks_with_decimal_commas", "blanks-decimal-commas.txt", {}, GaugeReach(1, 2, 3)},
        ReadCase{"tab_separated_survey_export", "tab.tsv", {}, GaugeReach(2, 3, 4)},
        ReadCase{"quoted_fields_with_separators_quotes_and_a_line_end",
                 "quoted.csv",
                 {},
                 GaugeReach(2, 3, 5),
                 D::kKilometres},
        ReadCase{
            "utf8_byte_order_mark", "utf8-bom.csv", {}, GaugeReach(2, 3, 4), D::kNotNamed, E::kUtf8WithBom},
        ReadCase{"comment_and_blank_lines_and_a_trailing_comment", "comments.txt", {}, GaugeReach(4, 6, 8)},
        ReadCase{
            "gis_export_distance_named_over_the_x_coordinate", "gis-export.csv", {}, GaugeReach(2, 3, 4)},
        ReadCase{"cr_line_ends_and_one_letter_names", "cr-ends.csv", {}, GaugeReach(2, 3, 4)},
        ReadCase{"spreadsheet_padding_and_empty_rows", "spreadsheet-padding.csv", {}, GaugeReach(2, 4, 5)},
        ReadCase{"header_names_the_columns_in_their_order", "swapped-header.csv", {}, GaugeReach(2, 3, 4)},
        ReadCase{"gb18030_chinese_header_in_kilometres",
                 "gb18030.csv",
                 {},
                 GaugeReach(2, 3, 4),
                 D::kKilometres,
                 E::kGb18030},
        ReadCase{"utf16_le_unicode_text_in_metres",
                 "utf16le.txt",
                 {},
                 GaugeReach(2, 3, 4, true),
                 D::kMetres,
                 E::kUtf16Le},
        ReadCase{"utf16_be", "utf16be.txt", {}, GaugeReach(2, 3, 4), D::kNotNamed, E::kUtf16Be},
        ReadCase{"columns_by_position", "three-columns.txt", Columns("2", "3"), GaugeReach(1, 2, 3)},
        ReadCase{"columns_by_name_override_the_header", "gis-export.csv", Columns("Distance", "z"),
                 GaugeReach(2, 3, 4)},
        ReadCase{"columns_by_name_with_its_unit", "header-blanks.txt", Columns("distance (m)", "2"),
                 GaugeReach(2, 3, 4, true), D::kMetres},
        ReadCase{"given_separator", "semicolon-decimal-commas.csv", SeparatedBy(Separator::kSemicolon),
                 GaugeReach(2, 3, 4)}),
    test::CaseName());

struct Expected {
  TableProblemKind kind;
  // 0 when the problem belongs to the table as a whole and no row can be named, as for an empty
  // table or a column position it does not have.
  int line;
  std::string text;
  std::string message;
};

// The problems are compared one by one in the order the reader lists them, so a case must give
// them in that order and leave none out.
struct RefusalCase {
  const char* name;
  const char* file;
  TableOptions options;
  std::vector<Expected> problems;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name << ": " << c.file; }

class TableRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(TableRefusals, NameTheLineAndTheText) {
  const RefusalCase& c = GetParam();
  const TableRead read = ReadTableFile(Fixture(c.file), c.options);
  // One bad row refuses the whole table: the good rows around it must not come back as a partial
  // result.
  EXPECT_TRUE(read.nodes.empty());
  // Must stop the test on a mismatch, since the loop below indexes both lists by the expected
  // count.
  ASSERT_EQ(read.problems.size(), c.problems.size());
  for (std::size_t i = 0; i < c.problems.size(); ++i) {
    EXPECT_EQ(read.problems[i].kind, c.problems[i].kind) << i;
    EXPECT_EQ(read.problems[i].line, c.problems[i].line) << i;
    EXPECT_EQ(read.problems[i].text, c.problems[i].text) << i;
    EXPECT_EQ(read.problems[i].message, c.problems[i].message) << i;
  }
}

using K = TableProblemKind;
INSTANTIATE_TEST_SUITE_P(
    Tables, TableRefusals,
    ::testing::Values(
        RefusalCase{"one_number_does_not_take_the_next_line",
                    "one-number.txt",
                    {},
                    {{K::kOneNumber, 2, "1.5 ", kTableOneNumber}}},
        RefusalCase{"one_number_in_csv", "one-number.csv", {}, {{K::kOneNumber, 3, "1.5,", kTableOneNumber}}},
        RefusalCase{"every_bad_row_in_order",
                    "not-a-number.csv",
                    {},
                    {{K::kNoNumber, 3, "abc", TableNotANumber(kElevation)},
                     {K::kNoNumber, 5, "1O4", TableNotANumber(kElevation)}}},
        RefusalCase{"missing_distance",
                    "missing-distance.csv",
                    {},
                    {{K::kMissingNumber, 3, ",101.75,no distance", TableMissing(kDistance)}}},
        RefusalCase{"beyond_the_6_byte_store",
                    "too-large.txt",
                    {},
                    {{K::kBeyondStore, 2, "1e39", TableTooLarge(kDistance)}}},
        RefusalCase{"unclosed_quote",
                    "unclosed-quote.csv",
                    {},
                    {{K::kUnclosedQuote, 2, "\"1.5,101.75\n3.2,103.875\n", kTableUnclosedQuote}}},
        RefusalCase{"empty", "empty.csv", {}, {{K::kEmpty, 0, "", kTableEmpty}}},
        RefusalCase{"header_only", "header-only.csv", {}, {{K::kEmpty, 0, "", kTableEmpty}}},
        RefusalCase{"three_columns_without_a_header",
                    "three-columns.txt",
                    {},
                    {{K::kColumnsNotChosen, 1, "1 0 100", kTableColumnsNotChosen}}},
        RefusalCase{"header_naming_neither_column",
                    "unnamed-columns.csv",
                    {},
                    {{K::kColumnsNotChosen, 1, "a,b,c", TableNoColumnNamed(kDistance)}}},
        RefusalCase{"column_name_not_in_the_header",
                    "comma.csv",
                    Columns("chainage", "elevation"),
                    {{K::kNoSuchColumn, 1, "distance,elevation", TableNoSuchColumn("chainage")}}},
        RefusalCase{"column_name_without_a_header",
                    "blanks.txt",
                    Columns("distance", "2"),
                    {{K::kNoSuchColumn, 0, "", TableNoHeader("distance")}}},
        RefusalCase{"column_position_beyond_the_table",
                    "comma.csv",
                    Columns("1", "3"),
                    {{K::kNoSuchColumn, 0, "", TableNoColumnNumber(3)}}},
        RefusalCase{"one_column_for_both",
                    "comma.csv",
                    Columns("2", "elevation"),
                    {{K::kNoSuchColumn, 0, "", kTableSameColumn}}},
        RefusalCase{"given_separator_wins_over_detection",
                    "comma.csv",
                    SeparatedBy(Separator::kBlanks),
                    {{K::kOneNumber, 2, "0,100", kTableOneNumber},
                     {K::kNoNumber, 3, "1.5,101.75", TableNotANumber(kDistance)},
                     {K::kNoNumber, 4, "3.2,103.875", TableNotANumber(kDistance)}}},
        RefusalCase{"bytes_that_are_not_utf8_after_its_mark",
                    "bad-utf8.csv",
                    {},
                    {{K::kNotText, 2, "\\xFF\\x31\\x30\\x31", TableNotText("UTF-8")}}},
        RefusalCase{"bytes_that_are_not_gb18030",
                    "bad-gb18030.txt",
                    {},
                    {{K::kNotText, 2, "\\xFF\\x0A", TableNotText("GB18030")}}},
        RefusalCase{"a_lone_surrogate_in_utf16",
                    "bad-utf16.txt",
                    {},
                    {{K::kNotText, 2, "\\x00\\xD8\\x31\\x00", TableNotText("UTF-16")}}}),
    test::CaseName());

// A workbook's sheet comes as cells: the same rules, with the rows' numbers as lines.
TEST(TableCells, ReadByTheTablesRules) {
  const TableRead read = ReadTableCells({{1, {"distance (m)", "elevation"}},
                                         {2, {"0", "100", ""}},
                                         {4, {"1500", "101.75"}},
                                         {5, {"3200", "103.875"}}});
  EXPECT_TRUE(read.problems.empty());
  EXPECT_EQ(NodesOf(read), GaugeReach(2, 4, 5, true));
  EXPECT_EQ(read.unit, DistanceUnit::kMetres);
  EXPECT_EQ(read.headerLine, 1);
}

// Columns no rule can decide are a person's choice: the first rows come along for a chooser.
TEST(TableCells, UndecidedColumnsKeepTheFirstRows) {
  std::vector<TableCellRecord> sheet = {{1, {"a", "b", "c"}}};
  for (int i = 0; i < 30; ++i) sheet.push_back({i + 2, {std::to_string(i), "7", "100"}});
  const TableRead read = ReadTableCells(sheet);
  EXPECT_TRUE(ColumnsUndecided(read));
  // Stops here if fewer rows were kept, before the checks below index them.
  ASSERT_EQ(read.firstRows.size(), kFirstRowsKept);
  EXPECT_EQ(read.firstRows[0].cells, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(read.firstRows[19].line, 20);
  // Two columns leave nothing to choose, so a text that is no number there must not bring up the
  // chooser.
  EXPECT_FALSE(ColumnsUndecided(ReadTableCells({{1, {"0", "x"}}})));
}

// The node file holds at most 1001 nodes: the row of node 1002 is named, under its header.
TEST(TableCapacity, RefusesNode1002ByItsLine) {
  std::string table = "distance,elevation\r\n";
  for (int i = 0; i < 1001; ++i) table += std::to_string(i) + ",100\r\n";
  EXPECT_EQ(ReadTable(table).nodes.size(), 1001u);
  const TableRead read = ReadTable(table + "1001,101\r\n");
  ASSERT_EQ(read.problems.size(), 1u);
  EXPECT_EQ(read.problems[0].kind, TableProblemKind::kBeyondCapacity);
  EXPECT_EQ(read.problems[0].line, 1003);
  EXPECT_EQ(read.problems[0].text, "1001,101");
  EXPECT_EQ(read.problems[0].message, kTooManyNodes);
}

// A wide row among many short ones costs its own fields, not its width times the rows: this read
// would take hours if every column were looked up in every row, or a long title cut char by char.
TEST(TableCapacity, WideRowsAndLongTitlesReadInLinearTime) {
  // The third line has 50,002 fields and 50,000 short rows follow, so looking up every column in
  // every row would take about 2.5 billion steps. No time limit is asserted; a slow reader shows
  // as a test that does not finish.
  std::string table = std::string(100000, '(') + "\ndistance,elevation\n0,100";
  for (int i = 0; i < 50000; ++i) table += ",1";
  table += "\n";
  for (int i = 0; i < 50000; ++i) table += "1,2\n";
  const TableRead read = ReadTable(table);
  // About 49,000 rows lie beyond the capacity, yet they must give one problem, not one each.
  ASSERT_EQ(read.problems.size(), 1u);
  EXPECT_EQ(read.problems[0].kind, TableProblemKind::kBeyondCapacity);
  EXPECT_EQ(read.problems[0].line, 1004);  // node 1002, under the title, the header and the wide row
}

// A wrong file is not listed line by line.
TEST(TableProblems, StopAfterTheFirstTwenty) {
  std::string table;
  for (int i = 0; i < 50; ++i) table += std::to_string(i) + " x\n";
  const TableRead read = ReadTable(table);
  ASSERT_EQ(read.problems.size(), kMostTableProblems);
  EXPECT_EQ(read.problems.back().line, 20);
}

// A very long offending line is cut, at a character boundary.
TEST(TableProblems, CutLongTextsAtACharacter) {
  std::string e;
  for (int i = 0; i < 30; ++i) e += "\xC3\xA9";  // é
  const TableRead read = ReadTable("0 100\n1.5 " + std::string(38, 'x') + e + "\n");
  ASSERT_EQ(read.problems.size(), 1u);
  // The kept part is 76 bytes: 38 of x and 19 two-byte characters. A 77th byte would be the first
  // half of the next é, so the cut has to come before it.
  EXPECT_EQ(read.problems[0].text, std::string(38, 'x') + e.substr(0, 38) + "...");
}

// A header of 128 KiB, its name's brackets followed by opening brackets of each kind that nothing
// closes, is read in one pass: looking for a close from each opening bracket took 21 s for this one
// in a debug build, four times as long for each doubling of it.
TEST(TableHeaders, OfUnclosedBracketsReadInOnePass) {
  // The closed "(m)" comes first and must still give the unit, whatever follows it. The loop then
  // adds five bytes at a time, which comes to some 78,000 opening brackets.
  std::string header = "distance (m) ";
  while (header.size() < (128 << 10)) header += "([\xEF\xBC\x88";  // (, [ and the full-width （
  // A steady clock, so that a change of the system time during the read cannot upset the
  // measurement.
  const auto start = std::chrono::steady_clock::now();
  const TableRead read = ReadTable(header + ",elevation\n0,100\n1500,101.75\n3200,103.875\n");
  // The limit leaves wide room for a slow machine or a debug build, while staying well under the
  // 21 s of the quadratic search.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_TRUE(read.problems.empty());
  EXPECT_EQ(NodesOf(read), GaugeReach(2, 3, 4, true));
  EXPECT_EQ(read.unit, DistanceUnit::kMetres);
}

}  // namespace
}  // namespace quelvar
