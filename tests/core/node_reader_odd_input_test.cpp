// The reader over what other programs and odd paths give it: byte-order marks, UTF-16, over-long
// runs, devices, folders and endless input.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/failure.h"
#include "core/node_file.h"
#include "core/row_table.h"
#include "tests/core/case_name.h"
#include "tests/core/number_fixtures.h"
#include "tests/core/temp_folder.h"

namespace quelvar {
namespace {

using test::FailureOf;
using namespace std::string_literals;

// The text as UTF-16 code units, each non-ASCII character given as its own unit (all are in the BMP).
std::string Utf16(const std::u16string& text, bool bigEndian, bool mark) {
  std::string bytes;
  const auto put = [&](char16_t unit) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    // The braces build a string of exactly these two bytes, so a zero high byte, as ASCII text
    // has, is kept.
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  };
  // The mark goes through the same byte order as the text: FF FE for little endian, FE FF for big
  // endian.
  if (mark) put(u'\uFEFF');
  for (const char16_t unit : text) put(unit);
  return bytes;
}

// A failing case lists the rows filled before the failure, since the load does not take them back.
struct OddCase {
  const char* name;
  std::string content;
  std::vector<std::string> rows;  // the distance texts of rows 1 to n after the load
  const char* failure;            // or nullptr
};

class OddInput : public ::testing::TestWithParam<OddCase> {};

TEST_P(OddInput, ReadsAsTheSameTextInTheCodePageWouldOrFailsClearly) {
  const OddCase& c = GetParam();
  ProfileStore store;
  // A count no case produces, so that a failed load can be seen to leave NodeCount as it was.
  store.NodeCount = 77;
  RowTable rows;
  EXPECT_EQ(FailureOf([&] { LoadNodeText(c.content, store, rows); }), c.failure ? c.failure : "no failure");
  std::vector<std::string> distances;
  // Column 1 holds the distances; the first empty cell ends the list, so a row filled beyond the
  // expected ones shows up as an extra entry.
  for (int r = 1; !rows.Cell(1, r).empty(); ++r) distances.push_back(rows.Cell(1, r));
  EXPECT_EQ(distances, c.rows);
  EXPECT_EQ(store.NodeCount, c.failure ? 77 : static_cast<int>(c.rows.size()));
}

const std::u16string kTwoLines = u"0 100\r\n1.5 110\r\n";
const std::vector<std::string> kTwo = {"    0.00", "    1.50"};
// 64 characters is the longest run read as one number: 63 zeros and a 1 read as 1, while 64 zeros
// and a 1 are malformed.
const std::string kSixtyFour(64, '0');

// Some literals are split because a hex escape takes in every hex digit after it, so the 0 of "0
// 100" would join the \xBF before it; "1\0" is split from "2" because \02 would be one octal
// escape. The s suffix keeps the NULs that a plain literal's conversion to std::string would stop
// at.
INSTANTIATE_TEST_SUITE_P(
    Texts, OddInput,
    ::testing::Values(
        OddCase{"utf8_mark_skipped",
                "\xEF\xBB\xBF"
                "0 100\r\n1.5 110\r\n",
                kTwo, nullptr},
        OddCase{"utf8_mark_only_at_the_start",
                "0 100\r\n\xEF\xBB\xBF"
                "1 110\r\n",
                {"    0.00"},
                kInvalidNumericInput},
        OddCase{"utf16_little_endian_with_mark", Utf16(kTwoLines, false, true), kTwo, nullptr},
        OddCase{"utf16_big_endian_with_mark", Utf16(kTwoLines, true, true), kTwo, nullptr},
        OddCase{"utf16_chinese_comment_skipped", Utf16(u"0 100 \u6CB3\u9053\r\n1.5 110\r\n", false, true),
                kTwo, nullptr},
        OddCase{"utf16_chinese_in_a_number",
                Utf16(u"0 100\r\n1.5 11\u7C730\r\n", false, true),
                {"    0.00"},
                kInvalidNumericInput},
        OddCase{"utf16_ctrl_z_ends_the_file",
                Utf16(u"0 100\r\n1.5 110\r\n\x1a"
                      u"2 120\r\n",
                      true, true),
                kTwo, nullptr},
        OddCase{"utf16_little_endian_without_mark", Utf16(kTwoLines, false, false), {}, kUtf16WithoutMark},
        OddCase{"utf16_big_endian_without_mark", Utf16(kTwoLines, true, false), {}, kUtf16WithoutMark},
        OddCase{"utf16_without_mark_or_line_end", Utf16(u"0 100", false, false), {}, kUtf16WithoutMark},
        OddCase{"nul_as_a_separator", "0\0 100\r\n1.5\0\0"s + "110\r\n", kTwo, nullptr},
        OddCase{
            "short_first_line_with_a_nul", "1\0"s + "2\r\n1.5 110\r\n", {"    1.00", "    1.50"}, nullptr},
        OddCase{"run_of_64_is_one_number", kSixtyFour.substr(1) + "1 100\r\n", {"    1.00"}, nullptr},
        OddCase{"distance_run_of_65", kSixtyFour + "1 100\r\n2 110\r\n", {}, kInvalidNumericInput},
        OddCase{"elevation_run_of_65",
                "0 100\r\n1 " + kSixtyFour.substr(2) + "101\r\n",
                {"    0.00"},
                kInvalidNumericInput},
        OddCase{"long_run_of_digits_is_malformed_not_too_large",
                "0 " + std::string(80, '9') + "\r\n",
                {},
                kInvalidNumericInput}),
    test::CaseName());

TEST(NodeReader, TakesAnOverLongRunWholeAndStoresNoPartOfIt) {
  ProfileStore store;
  RowTable rows;
  // The run is 65 characters, one over the limit, and stands as the second node's distance, so it
  // belongs in X[1].
  EXPECT_EQ(FailureOf([&] { LoadNodeText("1 100\r\n" + kSixtyFour + "7 5\r\n", store, rows); }),
            kInvalidNumericInput);
  EXPECT_EQ(store.X[1], Real48());
  EXPECT_EQ(store.H[1], test::Stored("5"));  // the elevation is the next number, not the run's tail
}

// The refusal carries its kind at both places it is met (between runs and within one), so that the
// window words it in Chinese wherever it comes from.
TEST(NodeReader, GivesUpAfter64MiBWithoutANode) {
  constexpr std::size_t k64MiB = std::size_t{64} << 20;
  ProfileStore store;
  RowTable rows;
  // NULs count as separators, so the first input never starts a run and meets the limit between
  // runs; the second is one run of x that passes the limit before its line ends.
  for (const std::string& endless : {std::string(k64MiB + 1, '\0'), std::string(k64MiB + 1, 'x') + "\n"}) {
    try {
      LoadNodeText(endless, store, rows);
      ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
      EXPECT_STREQ(failure.what(), kNoNodeWithin64MiB);
      EXPECT_EQ(failure.Kind(), FailureKind::kNoNodeWithin64MiB) << endless.front();
    }
  }
  // 5 + (64 MiB - 16) + 3 bytes come to 8 less than 64 MiB, so a long stretch of empty lines
  // between two nodes is still accepted.
  EXPECT_EQ(FailureOf([&] { LoadNodeText("0 1\r\n" + std::string(k64MiB - 16, '\n') + "2 3", store, rows); }),
            "no failure");
  EXPECT_EQ(store.NodeCount, 2);
}

TEST(NodeFileKinds, RefusesFoldersAndDevicesBeforeOpeningThem) {
  const test::TempFolder folder;
  std::filesystem::create_directory(folder.Path("folder"));
  ProfileStore store;
  RowTable rows;
  const auto load = [&](const std::string& path) {
    return FailureOf([&] { LoadNodeFile(path, store, rows); });
  };
  EXPECT_EQ(load(folder.Path("folder")), kFolderNotANodeFile);
#ifdef _WIN32
  EXPECT_EQ(load("NUL"), kDeviceNotANodeFile);
  EXPECT_EQ(load(folder.Path("NUL")), kDeviceNotANodeFile);  // a device in every folder
#else
  // /dev/zero would never end, and /dev/null would otherwise pass for an empty file, which loads
  // as no nodes without a failure.
  EXPECT_EQ(load("/dev/zero"), kDeviceNotANodeFile);
  EXPECT_EQ(load("/dev/null"), kDeviceNotANodeFile);
  // The link has an ordinary file name, so the refusal has to come from what it points to.
  std::filesystem::create_symlink("/dev/zero", folder.Path("zero.txt"));
  EXPECT_EQ(load(folder.Path("zero.txt")), kDeviceNotANodeFile);
#endif
  // An ordinary file still loads after the refusals, into the same store, and is decoded from disk
  // as it is from memory.
  EXPECT_EQ(load(folder.Write("utf16.txt", Utf16(kTwoLines, true, true))), "no failure");
  EXPECT_EQ(store.NodeCount, 2);
}

}  // namespace
}  // namespace quelvar
