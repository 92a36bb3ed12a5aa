// A table's number texts: their readings under each decimal mark, chainages, float noise and exact
// unit conversion; and the notices a read gives of what it chose.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/node_file.h"
#include "core/profile_store.h"
#include "core/row_table.h"
#include "core/table_import.h"
#include "core/table_number_fix.h"
#include "core/table_number_style.h"
#include "tests/core/case_name.h"
#include "tests/core/number_fixtures.h"

namespace quelvar {
namespace {

using Text = std::optional<std::string>;

// One raw field and what it must give under each decimal mark. The expected texts are normalised:
// blanks trimmed, group marks removed and the decimal mark written as a point, whichever mark was
// read. An empty optional means that the field is no number under that mark.
struct ReadingCase {
  const char* name;
  const char* field;
  Text point;
  Text comma;
};
void PrintTo(const ReadingCase& c, std::ostream* os) { *os << c.name << ": " << c.field; }

class Readings : public ::testing::TestWithParam<ReadingCase> {};

// Both readings are checked for each field, so a case also pins the mark under which its field
// must be refused.
TEST_P(Readings, UnderEachDecimalMark) {
  const NumberReadings readings = ReadingsOf(GetParam().field);
  EXPECT_EQ(readings.point, GetParam().point);
  EXPECT_EQ(readings.comma, GetParam().comma);
}

const Text kNone = std::nullopt;
// A group mark counts only with one to three digits before it, no leading zero, and exactly three
// digits after it. So 1,181 is 1181 with a decimal point but 1.181 with a decimal comma, while
// 1234.567 fails under the comma because four digits precede the point. Two different group marks
// in one field, as in 1 234,567.5, give no reading at all. The no-break space texts are split
// after the escape because a hex escape would otherwise take in the digits that follow it.
INSTANTIATE_TEST_SUITE_P(
    Fields, Readings,
    ::testing::Values(ReadingCase{"whole", " 7 ", "7", "7"},
                      ReadingCase{"grouped_by_comma_or_decimal_comma", "1,181", "1181", "1.181"},
                      ReadingCase{"grouped_by_point_or_decimal_point", "1.000", "1.000", "1000"},
                      ReadingCase{"english_grouping_with_decimals", "1,180.500", "1180.500", kNone},
                      ReadingCase{"german_grouping_with_decimals", "-1.180,500", kNone, "-1180.500"},
                      ReadingCase{"french_no_break_space",
                                  "1\xC2\xA0"
                                  "180,500",
                                  kNone, "1180.500"},
                      ReadingCase{"narrow_no_break_space",
                                  "1\xE2\x80\xAF"
                                  "180,5",
                                  kNone, "1180.5"},
                      ReadingCase{"blank_grouping_either_way", "1 180", "1180", "1180"},
                      ReadingCase{"two_groups", "1,234,567", "1234567", kNone},
                      ReadingCase{"not_three_digits_after", "12,34", kNone, "12.34"},
                      ReadingCase{"four_digits_before", "1234.567", "1234.567", kNone},
                      ReadingCase{"a_lone_zero_never_groups", "0.000", "0.000", kNone},
                      ReadingCase{"a_leading_zero_never_groups", "01,234", kNone, "01.234"},
                      ReadingCase{"mixed_group_marks", "1 234,567.5", kNone, kNone},
                      ReadingCase{"exponent_without_grouping", "1.5e2", "1.5e2", kNone},
                      ReadingCase{"decimal_comma_with_exponent", "1,5e2", kNone, "1.5e2"},
                      ReadingCase{"no_digit", ".", kNone, kNone},
                      ReadingCase{"chainage_is_no_plain_number", "K1+210.75", kNone, kNone},
                      ReadingCase{"words", "abc", kNone, kNone}),
    test::CaseName());

// Holds a result already computed, not an input: the calls stand in the case list itself, so one
// test body serves three functions that take different arguments.
struct FixCase {
  const char* name;
  Text got;
  Text expected;
};
void PrintTo(const FixCase& c, std::ostream* os) { *os << c.name; }

class Fixes : public ::testing::TestWithParam<FixCase> {};

TEST_P(Fixes, GiveTheDecimalMeant) { EXPECT_EQ(GetParam().got, GetParam().expected); }

// K1+210.75 is 1 * 1000 + 210.75 = 1210.75. NearDecimal gives a text only when the nearest decimal
// of the given length differs by a tiny relative amount: 1.0000000000009 is 9e-13 away from 1 and
// becomes 1, while 1.000000000002 is 2e-12 away and is left alone. ShiftedDecimal moves the
// decimal point in the text, so 12.5 moved by -3 is 0.0125 with no binary rounding; with an
// exponent it changes the exponent instead, 39 + 3 = 42.
INSTANTIATE_TEST_SUITE_P(
    Texts, Fixes,
    ::testing::Values(FixCase{"chainage_with_k", ChainageMetres("K1+210.75"), "1210.75"},
                      FixCase{"chainage_without_k", ChainageMetres(" 1+210.75 "), "1210.75"},
                      FixCase{"chainage_at_the_start", ChainageMetres("K0+000"), "0"},
                      FixCase{"chainage_decimal_comma", ChainageMetres("k12+005,5"), "12005.5"},
                      FixCase{"chainage_needs_three_digits_of_metres", ChainageMetres("1+5"), kNone},
                      FixCase{"an_exponent_is_no_chainage", ChainageMetres("1e+5"), kNone},
                      FixCase{"float_noise_above", NearDecimal("12.040000000000001", 2), "12.04"},
                      FixCase{"float_noise_below", NearDecimal("1182.8999999999999", 3), "1182.9"},
                      FixCase{"float_noise_carries", NearDecimal("3809.9999999999995", 2), "3810"},
                      FixCase{"float_noise_negative", NearDecimal("-6.8800000000000000001", 3), "-6.88"},
                      FixCase{"a_real_third_decimal", NearDecimal("0.135", 2), kNone},
                      FixCase{"beyond_a_relative_1e_12", NearDecimal("1.000000000002", 2), kNone},
                      FixCase{"within_a_relative_1e_12", NearDecimal("1.0000000000009", 2), "1"},
                      FixCase{"only_zeros_after_is_the_number_itself", NearDecimal("1.50000", 2), kNone},
                      FixCase{"next_to_zero_is_no_noise", NearDecimal("0.0000000000000001", 2), kNone},
                      FixCase{"an_exponent_is_left_alone", NearDecimal("1.2040000000000001e1", 2), kNone},
                      FixCase{"km_to_m", ShiftedDecimal("0.125", 3), "125"},
                      FixCase{"km_to_m_padded", ShiftedDecimal("-1.5", 3), "-1500"},
                      FixCase{"m_to_km", ShiftedDecimal("1500.00", -3), "1.5"},
                      FixCase{"m_to_km_below_one", ShiftedDecimal("12.5", -3), "0.0125"},
                      FixCase{"exponent_moves", ShiftedDecimal("1.5e39", 3), "1.5e42"}),
    test::CaseName());

std::vector<std::string> Messages(const TableRead& read) {
  std::vector<std::string> messages;
  for (const TableNotice& notice : read.notices)
    messages.push_back((notice.line ? std::to_string(notice.line) + ": " : "") + notice.message);
  return messages;
}

// What was chosen is said: the columns, the numbers' style, the unit, the rows and each row skipped.
TEST(TableNotices, SayWhatTheImportChoseAndSkipped) {
  // Six lines: title, header, units, two data rows and a total. The chainages settle the unit as
  // metres, and the (km) under the bed level does not scale the elevations: 1.181,250 comes out as
  // 1181.250.
  const TableRead read = ReadTable(
      "Profile of the reach\n"
      "No;Chainage;Water level;Bed level\n"
      ";;(m);(km)\n"
      "1;K0+000;1.181,5;1.180,250\n"
      "2;K1+210,75;1.182,5;1.181,250\n"
      "Sum;;;\n");
  // Stops here on a failed read, as the calls to back() below need at least one node. The front()
  // in the message is evaluated only when the assertion fails, so it never runs on an empty list.
  ASSERT_TRUE(read.problems.empty()) << read.problems.front().message;
  EXPECT_EQ(
      Messages(read),
      (std::vector<std::string>{
          "columns: distance 2 \"Chainage\", elevation 4 \"Bed level\" (the header on line 2)",
          "numbers: distance decimal mark \",\", no grouping; elevation decimal mark \",\", digits grouped "
          "by \".\"",
          "unit: m (of the chainages)",
          "rows: 2 used (lines 4 to 5), 3 skipped",
          "1: skipped a title row above the header",
          "2: elevation: the bed's column 4 \"Bed level\" taken, not 3 \"Water level\"",
          "3: skipped a unit row",
          "6: skipped a total row",
      }));
  // The index counts from zero, whereas the notice above counts columns from one, so index 1 is
  // its "distance 2".
  EXPECT_EQ(read.distance.index, 1u);
  EXPECT_EQ(read.elevation.style.grouping, DigitGrouping::kPoint);
  EXPECT_EQ(read.nodes.back().distance, "1210.75");
  EXPECT_EQ(read.nodes.back().elevation, "1181.250");
}

// Chainages are metres whatever the header says; a column mixing them with plain numbers is refused
// at the chainage, which would otherwise be read in another unit than its neighbours.
TEST(Chainages, AreMetresAndNeverMixed) {
  // The header says km, yet K1+210.75 must stay 1210.75 and not become 1.21075.
  const TableRead metres = ReadTable("桩号(km),高程\nK0+000,100\nK1+210.75,101\n");
  ASSERT_TRUE(metres.problems.empty());
  EXPECT_EQ(metres.unit, DistanceUnit::kMetres);
  EXPECT_EQ(metres.nodes.back().distance, "1210.75");
  const TableRead mixed = ReadTable("里程(km),高程\n0,100\nK1+210.75,101\n");
  ASSERT_EQ(mixed.problems.size(), 1u);
  EXPECT_EQ(mixed.problems[0].line, 3);
  EXPECT_EQ(mixed.problems[0].kind, TableProblemKind::kNoNumber);
}

// The table reader takes R's UTF-16 LE without a byte-order mark; the node file reader keeps
// refusing it, as before.
TEST(Utf16WithoutMark, IsATableButNoNodeFile) {
  // Binary mode keeps line-end translation away from the two-byte characters. The extra
  // parentheses around the first iterator below stop the line from being parsed as a function
  // declaration.
  std::ifstream file(std::string(QUELVAR_TABLE_FIXTURES) + "/real-r-utf16le.txt", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const TableRead read = ReadTable(bytes);
  EXPECT_TRUE(read.problems.empty());
  EXPECT_EQ(read.encoding, TableEncoding::kUtf16Le);
  EXPECT_EQ(read.nodes.size(), 4u);
  ProfileStore store;
  RowTable rows;
  // Only the fact that loading fails is pinned here, not its message.
  EXPECT_NE(test::FailureOf([&] { LoadNodeText(bytes, store, rows); }), "no failure");
  // A first line with one byte that is no ASCII is not taken for UTF-16.
  EXPECT_EQ(ReadTable(std::string("0\0\xB5\0", 4)).encoding, TableEncoding::kGb18030);
}

}  // namespace
}  // namespace quelvar
