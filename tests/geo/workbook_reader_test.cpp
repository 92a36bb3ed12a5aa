// A workbook's cells as the table's rules read them: the stored doubles as the decimals typed, and
// text cells untouched.
#include <gtest/gtest.h>

#include <string>

#include "geo/workbook_reader.h"

namespace quelvar::geo {
namespace {

struct CellCase {
  std::string stored;
  std::string read;
};

class CellTexts : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellTexts, AreTheShortestDecimalOfAMachinesNumberAndOtherwiseAsStored) {
  EXPECT_EQ(CellText(GetParam().stored), GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(
    Values, CellTexts,
    ::testing::Values(CellCase{"6.8799999999999999", "6.88"},  // 17 digits, as some programs store
                      CellCase{"12.040000000000001", "12.040000000000001"},    // another double than 12.04
                      CellCase{"0.30000000000000004", "0.30000000000000004"},  // no shorter decimal is it
                      CellCase{"1.2E-3", "0.0012"},                            // exponent form
                      CellCase{"-2.5e2", "-250"},                              //
                      CellCase{"0.333333333333333", "0.333333333333333"},  // 15 digits read back as stored
                      CellCase{"1.000", "1.000"},          // a text cell: grouping or decimals
                      CellCase{"1,181", "1,181"},          //
                      CellCase{"6.880", "6.880"},          //
                      CellCase{"K1+210.75", "K1+210.75"},  //
                      CellCase{"1e", "1e"}, CellCase{"", ""}, CellCase{"起点距(m)", "起点距(m)"}));

TEST(ShortestDecimal, IsPlainAndReadsBackAsTheSameDouble) {
  EXPECT_EQ(ShortestDecimal(6.88), "6.88");
  EXPECT_EQ(ShortestDecimal(0.1 + 0.2), "0.30000000000000004");
  EXPECT_EQ(ShortestDecimal(1181), "1181");
  EXPECT_EQ(ShortestDecimal(-0.0), "0");
  EXPECT_EQ(ShortestDecimal(1e-7), "0.0000001");
  EXPECT_EQ(ShortestDecimal(1e21), "1000000000000000000000");
}

}  // namespace
}  // namespace quelvar::geo
