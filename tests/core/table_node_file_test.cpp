// A table's nodes written as a node file: the table's own numbers where the grid shows them exactly,
// refused (or rounded, when asked) where it would not; and the node file gives the same result as
// the same profile typed as one.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/failure.h"
#include "core/length_and_slope.h"
#include "core/node_file.h"
#include "core/table_node_file.h"
#include "tests/core/case_name.h"
#include "tests/core/number_fixtures.h"
#include "tests/core/temp_folder.h"

namespace quelvar {
namespace {

using test::FailureOf;
using test::ReadBytes;

std::vector<TableNode> Nodes(const std::string& table) {
  const TableRead read = ReadTable(table);
  EXPECT_TRUE(read.problems.empty()) << read.problems.front().message;
  return read.nodes;
}

struct ShownCase {
  const char* name;
  const char* distance;
  const char* elevation;
  TableValue shownOtherwise;  // kRow: both shown exactly
};
void PrintTo(const ShownCase& c, std::ostream* os) {
  *os << c.name << ": " << c.distance << " " << c.elevation;
}

class GridDecimals : public ::testing::TestWithParam<ShownCase> {};

TEST_P(GridDecimals, DecideWhetherTheTablesNumbersAreKept) {
  const ShownCase& c = GetParam();
  const std::vector<TableProblem> problems =
      ImportNodes(Nodes(std::string("0 100\n") + c.distance + " " + c.elevation + "\n"),
                  TableRounding::kExact)
          .shownOtherwise;
  if (c.shownOtherwise == TableValue::kRow) {
    EXPECT_TRUE(problems.empty());
  } else {
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kind, TableProblemKind::kShownOtherwise);
    EXPECT_EQ(problems[0].value, c.shownOtherwise);
    EXPECT_EQ(problems[0].line, 2);
    EXPECT_EQ(problems[0].text, c.shownOtherwise == TableValue::kX ? c.distance : c.elevation);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, GridDecimals,
    ::testing::Values(ShownCase{"fewer_decimals", "1.5", "101.75", TableValue::kRow},
                      ShownCase{"as_many_decimals_not_exact_in_binary", "3.20", "103.875", TableValue::kRow},
                      ShownCase{"exponent_and_trailing_zeros", "1.5e2", "101.7500000", TableValue::kRow},
                      ShownCase{"third_distance_decimal", "0.135", "100", TableValue::kX},
                      ShownCase{"fourth_elevation_decimal", "1", "100.0015", TableValue::kH},
                      ShownCase{"too_small_for_the_store", "1e-40", "100", TableValue::kX},
                      ShownCase{"more_digits_than_the_store_keeps", "1", "123456789012.345", TableValue::kH}),
    test::CaseName());

class ImportedNodeFile : public ::testing::Test {
 protected:
  test::TempFolder folder_;
  const std::string file_ = folder_.Path("profile.txt");
};

TEST_F(ImportedNodeFile, HoldsTheTablesOwnNumbers) {
  SaveImportedNodeFile(file_, Nodes("distance;elevation\n0;100\n1,5e2;101,750\n+3,2;103,875\n"),
                       TableRounding::kExact);
  EXPECT_EQ(ReadBytes(file_), "0  100\r\n1.5e2  101.750\r\n+3.2  103.875\r\n");
}

TEST_F(ImportedNodeFile, RefusesMoreDecimalsThanTheGridShowsAndWritesNothing) {
  try {
    SaveImportedNodeFile(file_, Nodes("0 100\n0.135 101\n1 100.0015\n"), TableRounding::kExact);
    ADD_FAILURE() << "written";
  } catch (const LineFailure& failure) {
    ASSERT_EQ(failure.problems().size(), 2u);
    EXPECT_EQ(failure.problems()[0].line, 2);
    EXPECT_EQ(failure.problems()[0].text, "0.135");
    EXPECT_EQ(failure.problems()[0].message, TableShownOtherwise(kDistance, 2));
    EXPECT_EQ(failure.problems()[1].line, 3);
    EXPECT_EQ(failure.problems()[1].message, TableShownOtherwise(kElevation, 3));
  }
  EXPECT_EQ(folder_.EntryCount(), 0u);
}

TEST_F(ImportedNodeFile, RoundsToTheGridWhenAsked) {
  SaveImportedNodeFile(file_, Nodes("0 100\n0.135 101.7555\n"), TableRounding::kToGrid);
  EXPECT_EQ(ReadBytes(file_), "0.0  100.0\r\n0.13  101.755\r\n");  // as the grid shows 6-byte reals
}

// Where the node file would not keep the table's text, the grid's text of the same number is written.
TEST_F(ImportedNodeFile, WritesTheGridsTextWhereTheTablesWouldNotKeep) {
  const std::string tooLong = "1.5" + std::string(70, '0');
  SaveImportedNodeFile(file_, Nodes("0 100\n" + tooLong + " 101\n2 1.5e+010\n3 13.1e000\n4 1.01e1\n"),
                       TableRounding::kExact);
  EXPECT_EQ(ReadBytes(file_), "0  100\r\n1.50  101\r\n2  1.5e+010\r\n3  13.10\r\n4  1.01e1\r\n");
}

// The writer refuses what would not load again, naming the node file's row.
TEST_F(ImportedNodeFile, RefusesNodesThatWouldNotLoadAgain) {
  // Each distance fits a 6-byte real, their step does not.
  EXPECT_EQ(
      FailureOf([&] { SaveImportedNodeFile(file_, Nodes("1.5e38 0\n-1.5e38 0\n"), TableRounding::kToGrid); }),
      RowRefusal(2, RowPart::kDistanceStep, RowProblem::kTooLarge).what());
  EXPECT_EQ(folder_.EntryCount(), 0u);
}

// Every form of the gauge reach gives, through its node file, the result of the reach typed as one.
struct TripCase {
  const char* name;
  const char* file;
};
void PrintTo(const TripCase& c, std::ostream* os) { *os << c.file; }

class RoundTrip : public ImportedNodeFile, public ::testing::WithParamInterface<TripCase> {};

TEST_P(RoundTrip, GivesTheResultOfTheTypedProfile) {
  ProfileStore typed;
  NoRowTexts none;
  LoadNodeText("0  100\r\n1.5  101.75\r\n3.2  103.875\r\n", typed, none);
  const TableRead read = ReadTableFile(std::string(QUELVAR_TABLE_FIXTURES) + "/" + GetParam().file);
  ASSERT_TRUE(read.problems.empty());
  SaveImportedNodeFile(file_, read.nodes, TableRounding::kExact);
  ProfileStore imported;
  LoadNodeFile(file_, imported, none);
  EXPECT_EQ(imported.NodeCount, typed.NodeCount);
  EXPECT_EQ(imported.X, typed.X);
  EXPECT_EQ(imported.H, typed.H);
  const LengthAndSlope a = ComputeLengthAndSlope(imported, false), b = ComputeLengthAndSlope(typed, false);
  EXPECT_EQ(a.length, b.length);
  EXPECT_EQ(a.slope, b.slope);
  EXPECT_EQ(a.length, " 3.200(km)");
}

INSTANTIATE_TEST_SUITE_P(Tables, RoundTrip,
                         ::testing::Values(TripCase{"comma_csv", "comma.csv"},
                                           TripCase{"decimal_commas", "semicolon-decimal-commas.csv"},
                                           TripCase{"quoted", "quoted.csv"},
                                           TripCase{"gb18030", "gb18030.csv"},
                                           TripCase{"utf16", "utf16be.txt"},
                                           TripCase{"comments", "comments.txt"}),
                         test::CaseName());

}  // namespace
}  // namespace quelvar
