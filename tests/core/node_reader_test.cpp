/*
 * Checks how the node reader turns text into stored numbers, row texts and failures, from memory
 * through LoadNodeText and from disk through LoadNodeFile. Each table case is loaded several
 * times, with and without the optional outputs, and the loads must agree on the store and the
 * failure. Single tests cover what a failed or shorter load leaves behind, the limit of 1001 nodes
 * and the line a failure names. The disk tests use a load from memory as their reference, or check
 * the messages of files that cannot be opened.
 */
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <exception>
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
using test::Stored;
using Rows = std::vector<std::pair<std::string, std::string>>;

// Data rows count from 1, with the distance in column 1 and the elevation in column 2. Asking for
// a row the load did not fill gives two empty texts.
Rows RowTexts(const RowTable& rows, int count) {
  Rows texts;
  for (int r = 1; r <= count; ++r) texts.emplace_back(rows.Cell(1, r), rows.Cell(2, r));
  return texts;
}

// One input with what its load should leave. In a failing case the rows are those of the nodes
// completed before the bad one.
struct ReadCase {
  const char* name;
  std::string content;
  Rows rows;            // the texts the load leaves in rows 1 to n
  const char* failure;  // or nullptr
};

class ReadCases : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadCases, ReadsTheNodesOrFails) {
  const ReadCase& c = GetParam();
  ProfileStore store;
  // A count no case produces: success must replace it, and failure must leave it alone.
  store.NodeCount = 77;
  RowTable rows;
  const std::string failure = FailureOf([&] { LoadNodeText(c.content, store, rows); });
  EXPECT_EQ(failure, c.failure ? c.failure : "no failure");
  const int n = static_cast<int>(c.rows.size());
  // One row more than expected is compared, and it must be empty, so a load that writes a row for
  // a failed node is caught. For two expected nodes, rows 1 to 3 are read.
  EXPECT_EQ(RowTexts(rows, n + 1), [&] {
    Rows r = c.rows;
    r.emplace_back("", "");
    return r;
  }());
  EXPECT_EQ(store.NodeCount, c.failure ? 77 : n);

  // Asking for the file's number texts changes nothing of the load.
  ProfileStore withTexts;
  withTexts.NodeCount = 77;
  RowTable withTextsRows;
  std::vector<NodeTexts> texts;
  // The second load has its own store and rows, so nothing left by the first can hide a
  // difference.
  EXPECT_EQ(FailureOf([&] { LoadNodeText(c.content, withTexts, withTextsRows, &texts); }), failure);
  EXPECT_EQ(withTexts.X, store.X);
  EXPECT_EQ(withTexts.H, store.H);
  EXPECT_EQ(withTexts.DX, store.DX);
  EXPECT_EQ(withTexts.NodeCount, store.NodeCount);
  EXPECT_EQ(RowTexts(withTextsRows, n + 1), RowTexts(rows, n + 1));
  // A node gets its texts entry only when it is complete: a case that fails on its second node has
  // one row and one entry.
  EXPECT_EQ(texts.size(), c.rows.size());
}

// A load whose texts nobody reads leaves the same store and fails the same way.
TEST_P(ReadCases, GivesTheSameStoreWithoutTexts) {
  const ReadCase& c = GetParam();
  ProfileStore withTexts, withoutTexts;
  RowTable rows;
  // Takes the place of the RowTable and keeps no texts, so the store and the failure are all there
  // is to compare.
  NoRowTexts none;
  EXPECT_EQ(FailureOf([&] { LoadNodeText(c.content, withTexts, rows); }),
            FailureOf([&] { LoadNodeText(c.content, withoutTexts, none); }));
  EXPECT_EQ(withTexts.X, withoutTexts.X);
  EXPECT_EQ(withTexts.H, withoutTexts.H);
  EXPECT_EQ(withTexts.DX, withoutTexts.DX);
  EXPECT_EQ(withTexts.NodeCount, withoutTexts.NodeCount);
}

// Distances are shown with two decimals and elevations with three, padded on the left to eight
// characters; a longer text is not cut, as 123456.79 shows.
const Rows kTwo = {{"    0.00", " 100.000"}, {"    1.00", " 110.000"}};
INSTANTIATE_TEST_SUITE_P(
    Lines, ReadCases,
    ::testing::Values(
        ReadCase{"cr_lf",
                 "0 100\r\n1.5 101.75\r\n3.2 103.875\r\n",
                 {{"    0.00", " 100.000"}, {"    1.50", " 101.750"}, {"    3.20", " 103.875"}},
                 nullptr},
        ReadCase{"lf_alone", "0 100\n1 110\n", kTwo, nullptr},
        ReadCase{"cr_alone", "0 100\r1 110\r", kTwo, nullptr},
        ReadCase{"no_last_line_end", "0 100\r\n1 110", kTwo, nullptr},
        ReadCase{"empty_line_between", "0 100\r\n\r\n\n1 110\r\n", kTwo, nullptr},
        ReadCase{"tail_of_blank_lines", "0 100\r\n1 110\r\n\r\n  \t\r\n\n", kTwo, nullptr},
        ReadCase{"only_blanks_and_line_ends", "  \r\n\r\n \n", {}, nullptr},
        ReadCase{"empty", "", {}, nullptr},
        ReadCase{"tabs_and_many_separators", "\t 0 \t\t100\r\n   1\t110", kTwo, nullptr},
        ReadCase{"third_number_and_comment_skipped", "0 100 7 extra\r\n1 110 ; note\r\n", kTwo, nullptr},
        ReadCase{"elevation_from_next_line", "0\r\n100 5 5\r\n1 110\r\n", kTwo, nullptr},
        ReadCase{"exponent", "1.5e2 3\r\n", {{"  150.00", "   3.000"}}, nullptr},
        ReadCase{"large_distance_not_cut", "123456.789 1\r\n", {{"123456.79", "   1.000"}}, nullptr},
        ReadCase{"display_rounding",
                 "0.135 100.0015\r\n0.155 -0.0004\r\n",
                 {{"    0.13", " 100.002"}, {"    0.15", "  -0.000"}},
                 nullptr}),
    test::CaseName());

// Ctrl-Z, byte 0x1A, ends the input wherever it stands, even straight after a digit. After a full
// node that is a normal end; between a distance and its elevation the node is incomplete and the
// load fails, as it does when the file itself ends there.
INSTANTIATE_TEST_SUITE_P(
    EndOfFile, ReadCases,
    ::testing::Values(
        ReadCase{"ctrl_z_ends_the_file",
                 "0 100\r\n1 110\r\n\x1a"
                 "2 120\r\n",
                 kTwo, nullptr},
        ReadCase{"ctrl_z_ends_a_line", "0 100\x1a 5\r\n1 110", {{"    0.00", " 100.000"}}, nullptr},
        ReadCase{"ctrl_z_ends_a_number", "0 100\x1a", {{"    0.00", " 100.000"}}, nullptr},
        ReadCase{"ctrl_z_before_the_elevation",
                 "0 100\r\n1\x1a 110",
                 {{"    0.00", " 100.000"}},
                 kInvalidNumericInput},
        ReadCase{
            "last_elevation_missing", "0 100\r\n5\r\n", {{"    0.00", " 100.000"}}, kInvalidNumericInput}),
    test::CaseName());

// The longest run that still reads as one number; cases add or drop characters to stand on either
// side of the limit.
const std::string kSixtyFourZeros(64, '0');
// Stored numbers reach about 1.7e38, so 1e39 overflows in either column. Exponents far past that,
// such as 1e5000, give the same failure, while one far too small, 1e-6000, becomes 0 and the node
// is kept.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ReadCases,
    ::testing::Values(
        ReadCase{"run_of_64_is_one_number",
                 kSixtyFourZeros + " " + kSixtyFourZeros.substr(1) + "1\r\n",
                 {{"    0.00", "   1.000"}},
                 nullptr},
        ReadCase{"run_of_65_is_malformed", kSixtyFourZeros + "7 100\r\n", {}, kInvalidNumericInput},
        ReadCase{"comma", "1 100\r\n12,5 100\r\n2 110\r\n", {{"    1.00", " 100.000"}}, kInvalidNumericInput},
        ReadCase{"bad_elevation", "1 1.2.3\r\n", {}, kInvalidNumericInput},
        ReadCase{"lone_minus", "1 -\r\n", {}, kInvalidNumericInput},
        ReadCase{"overflowing_distance",
                 "0 100\r\n1e39 100\r\n",
                 {{"    0.00", " 100.000"}},
                 kFloatingPointOverflow},
        ReadCase{"overflowing_elevation", "0 -1e39\r\n", {}, kFloatingPointOverflow},
        ReadCase{"exponent_beyond_the_format", "0 1e5000\r\n", {}, kFloatingPointOverflow},
        ReadCase{"exponent_to_infinity", "1e6000 0\r\n", {}, kFloatingPointOverflow},
        ReadCase{"exponent_to_zero", "1e-6000 0\r\n", {{"    0.00", "   0.000"}}, nullptr}),
    test::CaseName());

TEST(NodeReader, StoresMalformedNumbersAsFarAsReadAndConsumesTheLine) {
  ProfileStore store;
  RowTable rows;
  // Both numbers of the second line are malformed, and the elevation is still read after the
  // distance has gone wrong.
  EXPECT_EQ(FailureOf([&] { LoadNodeText("1 100\r\n12,5 2.75,\r\n", store, rows); }), kInvalidNumericInput);
  // Reading stops at the comma, which leaves the 12 before it.
  EXPECT_EQ(store.X[1], Stored("12"));
  // The digits of 2.75 are kept without the scale of the decimal point, since the comma ends the
  // number before the scale is applied.
  EXPECT_EQ(store.H[1], Stored("275"));
  EXPECT_EQ(store.DX[1], Real48());  // the step of a bad line is never formed
}

TEST(NodeReader, ReportsTheNumberTextsAsTheFileSpellsThem) {
  ProfileStore store;
  RowTable rows;
  // The entry put in beforehand must be gone after the load: the list is replaced, not added to.
  std::vector<NodeTexts> texts = {{"stale", "stale"}};
  LoadNodeText("\t0 1e2 7\r\n+1.50\r\n 101.7500 ; note\r\n.3E1 -0\r\n", store, rows, &texts);
  // Asserted rather than expected, because the lines below index the three entries.
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].distance, "0");
  EXPECT_EQ(texts[0].elevation, "1e2");
  EXPECT_EQ(texts[1].distance, "+1.50");
  EXPECT_EQ(texts[1].elevation, "101.7500");  // taken from the next line, as the value is
  EXPECT_EQ(texts[2].distance, ".3E1");
  EXPECT_EQ(texts[2].elevation, "-0");
  // The lines they stand on: the second node's elevation on the line after its distance's.
  EXPECT_EQ((std::vector<std::pair<int, int>>{{texts[0].line, texts[0].elevationLine},
                                              {texts[1].line, texts[1].elevationLine},
                                              {texts[2].line, texts[2].elevationLine}}),
            (std::vector<std::pair<int, int>>{{1, 1}, {2, 3}, {4, 4}}));
}

// Where a load failed: "LINE: TEXT" of a LineFailure, its kind beside it, or its message otherwise.
template <class Operation>
std::string PlaceOf(Operation operation) {
  // Handlers are tried in order, so the general one comes last and takes what is not a
  // LineFailure.
  try {
    operation();
  } catch (const LineFailure& failure) {
    if (failure.problems().size() != 1) return "not one place";
    const LineProblem& place = failure.problems().front();
    // The suffix shows up in the expected text when a failure carries a kind of its own, so one
    // string comparison covers line, text and kind.
    return std::to_string(place.line) + ": " + place.text +
           (failure.Kind() == FailureKind::kAsGiven ? "" : " (own kind)");
  } catch (const std::exception& failure) {
    return failure.what();
  }
  return "no failure";
}

TEST(NodeReader, OverwritesOnlyTheNodesItReads) {
  ProfileStore store;
  RowTable rows;
  LoadNodeText("0 100\n1 110\n2 120\n3 130\n4 140\n", store, rows);
  // The second, shorter load goes into the same store. Nodes 0 to 2 are replaced and nodes 3 and 4
  // keep their old numbers, which NodeCount now leaves out.
  LoadNodeText("0 50\n10 60\n30 70\n", store, rows);
  EXPECT_EQ(store.NodeCount, 3);
  EXPECT_EQ(store.X[2], Stored("30"));
  // DX is the step from the node before: 30 - 10 = 20.
  EXPECT_EQ(store.DX[2], Stored("20"));
  EXPECT_EQ(store.X[3], Stored("3"));
  EXPECT_EQ(store.H[4], Stored("140"));
  EXPECT_EQ(store.DX[4], Stored("1"));
  // The first node has no node before it, so its step is zero.
  EXPECT_EQ(store.DX[0], Real48());
}

std::string Nodes(int count) {
  std::string content;
  for (int i = 0; i < count; ++i) content += std::to_string(i) + " " + std::to_string(100 + i) + "\r\n";
  return content;
}

TEST(NodeReader, HoldsAtMost1001NodesAndRefusesMore) {
  ProfileStore store;
  RowTable rows;
  // Blank lines after the last node that fits must not be taken for one node too many.
  LoadNodeText(Nodes(1001) + "\r\n \r\n", store, rows);
  EXPECT_EQ(store.NodeCount, 1001);
  EXPECT_EQ(rows.Cell(1, 1001), " 1000.00");

  ProfileStore full;
  RowTable fullRows;
  // The load fails on meeting the 1002nd node, after the first 1001 have been stored. NodeCount
  // still keeps its old value, 0, so the stored numbers do not count as a loaded profile.
  EXPECT_EQ(FailureOf([&] { LoadNodeText(Nodes(1002), full, fullRows); }), kTooManyNodes);
  EXPECT_EQ(full.NodeCount, 0);
  EXPECT_EQ(full.X[1000], Stored("1000"));
  EXPECT_EQ(fullRows.Cell(1, 1002), "");
}

TEST(NodeReader, NamesTheLineAndTheTextOfAFailureAndKeepsItsMessageAndKind) {
  ProfileStore store;
  RowTable rows;
  const auto place = [&](const std::string& content) {
    return PlaceOf([&] { LoadNodeText(content, store, rows); });
  };
  EXPECT_EQ(place("0 1\r\n\n\r2 3\r\n12,5 7\r\n"), "5: 12,5");
  EXPECT_EQ(place("0 1\n2\n\n3 x\ny 1\n"), "5: y");  // the elevation from line 4, the rest of it skipped
  EXPECT_EQ(place("0 1\n2 3e40\n"), "2: 3e40");
  // One node too many is reported with its whole line, where a bad number is reported with its own
  // text.
  EXPECT_EQ(place(Nodes(1001) + "1001 1101\r\n"), "1002: 1001 1101 (own kind)");
  // Read as a plain failure, without its place, the message is still the bare one.
  EXPECT_EQ(FailureOf([&] { LoadNodeText(Nodes(1002), store, rows); }), kTooManyNodes);
  EXPECT_EQ(FailureOf([&] { LoadNodeText("0 1\n2 3e40\n", store, rows); }), kFloatingPointOverflow);
}

// The store and rows last through one test, so later loads in it start from what earlier ones
// left; each test gets a new fixture and folder.
class NodeFile : public ::testing::Test {
 protected:
  std::string Load(const std::string& path) {
    return FailureOf([&] { LoadNodeFile(path, store_, rows_); });
  }
  test::TempFolder folder_;
  ProfileStore store_;
  RowTable rows_;
};

TEST_F(NodeFile, ReadsFromDiskAsFromMemory) {
  const std::string path = folder_.Write("profile.txt", Nodes(1001));
  EXPECT_EQ(Load(path), "no failure");
  EXPECT_EQ(store_.NodeCount, 1001);
  // Row 1001 is node 1000, whose elevation is 100 + 1000.
  EXPECT_EQ(rows_.Cell(2, 1001), "1100.000");
}

// The file is read through a 64 KiB buffer; a number that starts before its end and goes on after it,
// at each offset, or a run longer than 64 characters there, reads as it does from memory.
TEST_F(NodeFile, ReadsNumbersAcrossTheReadBufferAsFromMemory) {
  constexpr std::size_t kBuffer = 65536;
  for (const std::string& number :
       std::vector<std::string>{"123.456", "-0.000001234567890123456789", std::string(70, '7')}) {
    for (std::size_t before = 0; before <= number.size() + 1; ++before) {
      std::string content;
      while (content.size() < kBuffer - before - 12) content += "1.5  2.25\r\n";
      content += std::string(kBuffer - before - content.size(), ' ') + number + " 9\r\n3 " + number + "\r\n";
      ProfileStore memory;
      RowTable memoryRows;
      const std::string memoryFailure = FailureOf([&] { LoadNodeText(content, memory, memoryRows); });
      EXPECT_EQ(Load(folder_.Write("profile.txt", content)), memoryFailure) << number << ", " << before;
      const int n = store_.NodeCount;
      ASSERT_EQ(n, memory.NodeCount);
      for (int i = std::max(0, n - 3); i < n; ++i) {
        EXPECT_EQ(store_.X[static_cast<std::size_t>(i)], memory.X[static_cast<std::size_t>(i)])
            << number << ", " << before;
        EXPECT_EQ(store_.H[static_cast<std::size_t>(i)], memory.H[static_cast<std::size_t>(i)])
            << number << ", " << before;
      }
      EXPECT_EQ(RowTexts(rows_, n), RowTexts(memoryRows, n));
    }
  }
}

// Line ends split by the buffer's end (a CR LF, a CR alone) count as they do in memory.
TEST_F(NodeFile, CountsLinesAcrossTheReadBufferAsInMemory) {
  constexpr std::size_t kBuffer = 65536;
  for (const std::string end : {"\r\n", "\r", "\n"}) {
    // The line end after "7" starts `before` bytes ahead of the buffer's end. For CR LF, 0 puts it
    // wholly in the next buffer, 1 splits it between CR and LF, and 2 makes it end exactly with
    // the buffer.
    for (std::size_t before = 0; before <= 3; ++before) {
      std::string content;
      // The long tail after each node keeps the filler to fewer than 600 nodes, well under the
      // limit of 1001. Each line adds 113 bytes and the loop stops within 200 of the target, so
      // the padding count below cannot go under zero.
      while (content.size() < kBuffer - before - 200)
        content += "1.5  2.25  " + std::string(100, 'r') + "\r\n";
      // "7" and "8" form one node over two lines, and an empty line follows. A CR LF counted twice
      // would therefore move the line number of the bad "2,5".
      content += std::string(kBuffer - before - content.size() - 1, ' ') + "7" + end + "8" + end + end +
                 "1 2,5" + end;
      const std::string path = folder_.Write("profile.txt", content);
      const std::string expected = PlaceOf([&] { LoadNodeText(content, store_, rows_); });
      // The line number varies with the filler, so only the text is fixed here; the number is
      // compared between the two loads below.
      EXPECT_EQ(expected.substr(expected.find(':')), ": 2,5");
      EXPECT_EQ(PlaceOf([&] { LoadNodeFile(path, store_, rows_); }), expected) << before;
    }
  }
}

TEST_F(NodeFile, ReportsEachOpeningFailureWithItsMessage) {
  EXPECT_EQ(Load(folder_.Path("missing.txt")), "File not found");
  EXPECT_EQ(Load(folder_.Path("missing-folder/profile.txt")), "Invalid filename");
  // A file stands where the path needs a folder, which gives the same message as a folder that is
  // missing.
  EXPECT_EQ(Load(folder_.Write("file", "0 1\r\n") + "/profile.txt"), "Invalid filename");
  std::filesystem::create_directory(folder_.Path("folder"));
  EXPECT_EQ(Load(folder_.Path("folder")), "Not a node file: a folder");
  // None of the failed loads above touched the count.
  EXPECT_EQ(store_.NodeCount, 0);
}

#ifndef _WIN32  // a descriptor limit is POSIX's
TEST_F(NodeFile, ReportsRunningOutOfFileHandles) {
  // Written before the limit is lowered, since writing needs a descriptor as well.
  const std::string path = folder_.Write("profile.txt", "0 1\r\n");
  // POSIX open returns the lowest free number, so every descriptor below it is in use.
  const int probe = open("/dev/null", O_RDONLY);  // the lowest free descriptor
  close(probe);
  rlimit saved{};
  getrlimit(RLIMIT_NOFILE, &saved);
  rlimit tight = saved;
  // The limit is one more than the highest number allowed: if the probe got 5, descriptors 0 to 4
  // stay valid and the next open fails. Only the soft limit changes, so it can be raised again
  // afterwards.
  tight.rlim_cur = static_cast<rlim_t>(probe);
  setrlimit(RLIMIT_NOFILE, &tight);
  std::exception_ptr failure;  // looked at only once the limit is lifted: sanitizers need descriptors too
  try {
    LoadNodeFile(path, store_, rows_);
  } catch (...) {
    // Keeps the exception alive past the handler, so that the limit is restored whether or not the
    // load failed.
    failure = std::current_exception();
  }
  setrlimit(RLIMIT_NOFILE, &saved);
  EXPECT_EQ(FailureOf([&] {
              // Rethrowing a null pointer is undefined, so a load that did not fail falls through
              // and shows as "no failure".
              if (failure) std::rethrow_exception(failure);
            }),
            "Too many open files");
}
#endif

}  // namespace
}  // namespace quelvar
