/*
 * Checks the length and slope of a height profile as result texts, as intermediate values and as
 * failures. Profiles are written as decimal texts and go through the node file reader into a
 * ProfileStore, so the calculation gets its numbers rounded as a loaded file's are. The table
 * cases and the failure cases run through both ComputeLengthAndSlope and WorkLengthAndSlope, which
 * must agree.
 */
#include "core/length_and_slope.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/failure.h"
#include "core/node_file.h"
#include "core/row_table.h"
#include "tests/core/case_name.h"
#include "tests/core/number_fixtures.h"

namespace quelvar {
namespace {

using test::FailureOf;
using test::Stored;
using Nodes = std::vector<std::pair<const char*, const char*>>;

// The store as the node file reader leaves it after reading these nodes.
ProfileStore Profile(const Nodes& nodes) {
  std::string content;
  for (const auto& [distance, elevation] : nodes) content += std::string(distance) + " " + elevation + "\r\n";
  ProfileStore store;
  NoRowTexts rows;
  LoadNodeText(content, store, rows);
  return store;
}

struct SlopeCase {
  const char* name;
  Nodes nodes;
  bool metres;
  const char* length;
  const char* slope;
};

class LengthAndSlopeCases : public ::testing::TestWithParam<SlopeCase> {};

TEST_P(LengthAndSlopeCases, GivesTheResultTexts) {
  const SlopeCase& c = GetParam();
  const LengthAndSlope result = ComputeLengthAndSlope(Profile(c.nodes), c.metres);
  EXPECT_EQ(result.length, c.length);
  EXPECT_EQ(result.slope, c.slope);

  const SlopeWorking working = WorkLengthAndSlope(Profile(c.nodes), c.metres);
  EXPECT_EQ(working.texts.length, c.length);
  EXPECT_EQ(working.texts.slope, c.slope);
  // Three nodes give two segments, the last of them naming node 2, counted from 0. The count is
  // asserted first because back() on an empty vector is undefined.
  ASSERT_EQ(working.segments.size(), c.nodes.size() - 1);
  EXPECT_EQ(working.segments.back().node, static_cast<int>(c.nodes.size()) - 1);
}

TEST(LengthAndSlope, ShowsItsWorkingStepByStep) {
  const SlopeWorking km =
      WorkLengthAndSlope(Profile({{"0", "100"}, {"1.5", "101.75"}, {"3.2", "103.875"}}), false);
  EXPECT_EQ(km.segments[0].pairSum, test::Exact("201.75"));
  EXPECT_EQ(km.segments[0].product, test::Exact("302.625"));
  // Kilometres need no scaling, so the term is the product itself: (100 + 101.75) * 1.5 = 302.625.
  EXPECT_EQ(km.segments[0].term, km.segments[0].product);
  EXPECT_EQ(km.segments[0].sum, Stored("302.625"));
  // The second segment adds (101.75 + 103.875) * 1.7 = 349.5625.
  EXPECT_EQ(km.segments[1].sum, Stored("652.1875"));
  EXPECT_EQ(km.numerator, km.difference);

  const SlopeWorking m =
      WorkLengthAndSlope(Profile({{"0", "100"}, {"1500", "101.75"}, {"3200", "103.875"}}), true);
  EXPECT_EQ(m.segments[1].product, test::Exact("349562.5"));
  EXPECT_LT(m.segments[1].term, test::Exact("349.5625"));  // 0.001 is held just below itself
  EXPECT_EQ(m.segments[1].sum, Stored("652.1875"));
  EXPECT_EQ(m.scaledTwiceFirstLength, test::Exact("640"));
  // 652.1875 - 640 leaves 12.1875, scaled by 1,000,000 to match a length squared in metres:
  // 12187500 / (3200 * 3200) = 1.190185546875.
  EXPECT_EQ(m.numerator, test::Exact("12187500"));
  EXPECT_EQ(m.slope, Stored("1.190185546875"));
  EXPECT_LT(m.lengthKm, test::Exact("3.2"));
}

const char* const kKm = " 3.000(km)";
// The length is the last node's distance, not the span from the first node: nodes at 2 and 3 give
// 3.000, and the slope is (210 * 1 - 2 * 100 * 3) / 9 = -43.3333.
INSTANTIATE_TEST_SUITE_P(
    Profiles, LengthAndSlopeCases,
    ::testing::Values(
        SlopeCase{"km", {{"0", "100"}, {"1", "110"}, {"3", "130"}}, false, kKm, "10.0000(\xA1\xEB)"},
        SlopeCase{"metres", {{"0", "100"}, {"1000", "110"}, {"3000", "130"}}, true, kKm, "10.0000(\xA1\xEB)"},
        SlopeCase{"uneven_km",
                  {{"0", "100"}, {"1.5", "101.75"}, {"3.2", "103.875"}},
                  false,
                  " 3.200(km)",
                  "1.1902(\xA1\xEB)"},
        SlopeCase{"uneven_metres",
                  {{"0", "100"}, {"1500", "101.75"}, {"3200", "103.875"}},
                  true,
                  " 3.200(km)",
                  "1.1902(\xA1\xEB)"},
        SlopeCase{"flat", {{"0", "100"}, {"1", "100"}, {"3", "100"}}, false, kKm, "0.0000(\xA1\xEB)"},
        SlopeCase{"flat_with_residue",
                  {{"0", "100"}, {"1.5", "100"}, {"3.2", "100"}},
                  false,
                  " 3.200(km)",
                  "-0.0000(\xA1\xEB)"},
        SlopeCase{"falling", {{"0", "100"}, {"1", "95"}}, false, " 1.000(km)", "-5.0000(\xA1\xEB)"},
        SlopeCase{"first_distance_not_zero", {{"2", "100"}, {"3", "110"}}, false, kKm, "-43.3333(\xA1\xEB)"},
        SlopeCase{"length_in_metres_rounds_up",
                  {{"0", "100"}, {"2345.5", "101"}},
                  true,
                  " 2.346(km)",
                  "0.4263(\xA1\xEB)"},
        SlopeCase{"texts_cut_at_20",
                  {{"0", "0"}, {"1e-10", "1e10"}},
                  false,
                  " 0.000(km)",
                  "99999999999948619800(\xA1\xEB)"}),
    test::CaseName());

TEST(LengthAndSlope, UsesOnlyTheFirstNodeCountNodes) {
  // With the fourth node counted the slope would be (2750 - 1000) / 25 = 70; the first three give
  // (690 - 600) / 9 = 10.
  ProfileStore store = Profile({{"0", "100"}, {"1", "110"}, {"3", "130"}, {"5", "900"}});
  store.NodeCount = 3;
  EXPECT_EQ(ComputeLengthAndSlope(store, false).slope, "10.0000(\xA1\xEB)");
}

TEST(LengthAndSlope, FailsAsTheFloatingPointUnitDoes) {
  // The profile is read inside FailureOf too, so its numbers must be readable for the failure to
  // come from the calculation.
  const auto failure = [](const Nodes& nodes) {
    const std::string working = FailureOf([&] { WorkLengthAndSlope(Profile(nodes), false); });
    const std::string result = FailureOf([&] { ComputeLengthAndSlope(Profile(nodes), false); });
    EXPECT_EQ(working, result);
    return result;
  };
  EXPECT_EQ(failure({{"0", "100"}, {"0", "110"}}), kInvalidOperation);              // 0 / 0
  EXPECT_EQ(failure({{"0", "100"}, {"1", "110"}, {"0", "120"}}), kDivisionByZero);  // L = 0, numerator -20
  // 2e37 * 100 = 2e39 is beyond the largest Real48, about 1.7e38.
  EXPECT_EQ(failure({{"0", "1e37"}, {"100", "1e37"}}), kFloatingPointOverflow);     // running sum
  // The sum, 1e-20, is still in range, but divided by 1e-30 squared it gives 1e40.
  EXPECT_EQ(failure({{"0", "0"}, {"1e-30", "1e10"}}), kFloatingPointOverflow);      // slope
  EXPECT_EQ(failure({{"0", "100"}}), kTooFewNodes);
  EXPECT_EQ(failure({}), kTooFewNodes);
}

}  // namespace
}  // namespace quelvar
