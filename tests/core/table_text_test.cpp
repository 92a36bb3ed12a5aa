// A table's text split into records and fields, and the header's names and units.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/table_columns.h"
#include "core/table_import.h"
#include "core/table_text.h"
#include "tests/core/case_name.h"

namespace quelvar {
namespace {

using Fields = std::vector<std::string>;

// One record, the separator it is split at and the fields expected, in order. Empty strings in the
// list are fields that must be there, not gaps.
struct FieldCase {
  const char* name;
  std::string record;
  Separator separator;
  Fields fields;
};
// GoogleTest finds this by the argument's type and prints the case's name in failures; without it
// the struct would show as raw bytes.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class FieldSplits : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldSplits, FollowTheQuotesAndTheSeparator) {
  EXPECT_EQ(SplitFields(GetParam().record, GetParam().separator), GetParam().fields);
}

// Tabs count one by one: "0 \t 100\t\t" holds three, so it gives four fields, the last two empty.
// Under kBlanks a whole run of blanks and tabs separates once, and runs at either end add no
// field. A comma before a comment adds none either: "0,100,# outlet" has two fields, while "1.5;"
// has two because of its empty end.
INSTANTIATE_TEST_SUITE_P(
    Records, FieldSplits,
    ::testing::Values(
        FieldCase{"blanks_around_fields_dropped", " 1.5 , 101.75 ", Separator::kComma, {"1.5", "101.75"}},
        FieldCase{"separator_at_the_end_gives_an_empty_field", "1.5;", Separator::kSemicolon, {"1.5", ""}},
        FieldCase{"empty_fields_between", ";;100", Separator::kSemicolon, {"", "", "100"}},
        FieldCase{"quoted_separator_and_doubled_quotes",
                  "\"1,5\",\"say \"\"hi\"\"\"",
                  Separator::kComma,
                  {"1,5", "say \"hi\""}},
        FieldCase{"quoted_line_end", "\"two\r\nlines\",3", Separator::kComma, {"two\r\nlines", "3"}},
        FieldCase{"quoted_blanks_kept", "\" 1 \",2", Separator::kComma, {" 1 ", "2"}},
        FieldCase{"tabs_separate_blanks_are_dropped", "0 \t 100\t\t", Separator::kTab, {"0", "100", "", ""}},
        FieldCase{"runs_of_blanks_and_tabs", "  0 \t 100   3 ", Separator::kBlanks, {"0", "100", "3"}},
        FieldCase{"quoted_field_among_blanks", "\"a b\" 2", Separator::kBlanks, {"a b", "2"}},
        FieldCase{
            "comment_ends_the_record", "3.2 103.875 # the weir", Separator::kBlanks, {"3.2", "103.875"}},
        FieldCase{"comment_after_a_separator", "0,100,# outlet", Separator::kComma, {"0", "100"}}),
    test::CaseName());

// A TableRecord with its own copy of the text, where line is the line the record starts on,
// counted from 1. The defaulted comparison lets EXPECT_EQ compare whole vectors, so a missing,
// extra or misplaced record fails too.
struct Record {
  int line;
  std::string text;
  bool unclosedQuote;
  friend bool operator==(const Record&, const Record&) = default;
};
void PrintTo(const Record& r, std::ostream* os) {
  *os << r.line << ": " << r.text << (r.unclosedQuote ? " (open)" : "");
}

std::vector<Record> RecordsOf(std::string_view text) {
  std::vector<Record> records;
  for (const TableRecord& r : SplitRecords(text))
    records.push_back({r.line, std::string(r.text), r.unclosedQuote});
  return records;
}

TEST(TableRecords, CountLinesAcrossEveryLineEndAndQuotedLineEnds) {
  EXPECT_EQ(RecordsOf("a\r\nb\nc\rd"),
            (std::vector<Record>{{1, "a", false}, {2, "b", false}, {3, "c", false}, {4, "d", false}}));
  EXPECT_EQ(RecordsOf("\"x\r\ny\",1\r\n\n  \t\r\nz"),
            (std::vector<Record>{{1, "\"x\r\ny\",1", false}, {5, "z", false}}));
  EXPECT_EQ(RecordsOf("1 2\n\"3 4\n5 6\n"),
            (std::vector<Record>{{1, "1 2", false}, {2, "\"3 4\n5 6\n", true}}));
}

TEST(TableRecords, LeaveCommentsOutWhateverTheyHold) {
  EXPECT_EQ(RecordsOf("# a 5\" pipe\n1 2\n  # \"\n3 4"),
            (std::vector<Record>{{2, "1 2", false}, {4, "3 4", false}}));
}

struct UnitCase {
  const char* name;
  const char* columnName;
  DistanceUnit unit;
};
void PrintTo(const UnitCase& c, std::ostream* os) { *os << c.name << ": " << c.columnName; }

class HeaderUnits : public ::testing::TestWithParam<UnitCase> {};

TEST_P(HeaderUnits, AreFoundInTheDistanceName) {
  EXPECT_EQ(UnitOfName(GetParam().columnName), GetParam().unit);
}

// The Chinese word for kilometres in 里程千米 ends in the character for metres, so the longer unit has
// to win. 厘米 ends in it as well, yet must name no unit. Latin letters need a bracket or another
// mark before them: chainage_km has a unit, dm has none.
INSTANTIATE_TEST_SUITE_P(
    Names, HeaderUnits,
    ::testing::Values(UnitCase{"metres_in_brackets", "distance (m)", DistanceUnit::kMetres},
                      UnitCase{"kilometres_in_square_brackets", "Dist [KM]", DistanceUnit::kKilometres},
                      UnitCase{"full_width_brackets", "距离（米）", DistanceUnit::kMetres},
                      UnitCase{"gongli", "起点距(公里)", DistanceUnit::kKilometres},
                      UnitCase{"qianmi_written_on", "里程千米", DistanceUnit::kKilometres},
                      UnitCase{"after_a_slash", "距离/米", DistanceUnit::kMetres},
                      UnitCase{"after_an_underscore", "chainage_km", DistanceUnit::kKilometres},
                      UnitCase{"centimetres_are_no_metres", "距离(厘米)", DistanceUnit::kNotNamed},
                      UnitCase{"no_unit", "station", DistanceUnit::kNotNamed},
                      UnitCase{"a_name_that_only_holds_an_m", "dm", DistanceUnit::kNotNamed}),
    test::CaseName());

// The expected values are text in the form the nodes hold, with a decimal point: a cell written
// 0,5 is expected as 0.5.
struct HeaderCase {
  const char* name;
  std::string table;  // a header and one row
  std::string distance;
  std::string elevation;
};
void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class HeaderNames : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderNames, PickTheColumns) {
  const TableRead read = ReadTable(GetParam().table);
  // The message is evaluated only when the check fails, so problems[0] is read only if there is
  // one. Both size checks are ASSERTs because the lines after them index the first node.
  ASSERT_EQ(read.problems.size(), 0u) << read.problems[0].message;
  ASSERT_EQ(read.nodes.size(), 1u);
  EXPECT_EQ(read.nodes[0].distance, GetParam().distance);
  EXPECT_EQ(read.nodes[0].elevation, GetParam().elevation);
}

// In "x,y,h,station" the distance is 0.5 from station, not 1 from x. In "foo,dist" only dist is
// known, so the column left over gives the elevation, 100. With neither name known, as in
// "Abstand;Hoehe", the first of the two columns is the distance and the second the elevation.
INSTANTIATE_TEST_SUITE_P(
    Names, HeaderNames,
    ::testing::Values(
        HeaderCase{"any_case", "ID,Elev,DIST\n7,100,0\n", "0", "100"},
        HeaderCase{"words_of_a_gis_field_name", "OBJECTID;FIRST_DIST;FIRST_Z\n1;0,5;100\n", "0.5", "100"},
        HeaderCase{"chinese_names", "序号\t高程\t起点距\n1\t100\t0.5\n", "0.5", "100"},
        HeaderCase{"the_grids_own_captions", "   起点距  X,   高  程  H\n0.5,100\n", "0.5", "100"},
        HeaderCase{"station_before_x", "x,y,h,station\n1,2,100,0.5\n", "0.5", "100"},
        HeaderCase{"one_name_places_the_other_of_two", "foo,dist\n100,0.5\n", "0.5", "100"},
        HeaderCase{"unknown_names_of_two_columns", "Abstand;Hoehe\n0,5;100\n", "0.5", "100"}),
    test::CaseName());

}  // namespace
}  // namespace quelvar
