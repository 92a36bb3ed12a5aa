/*
 * Saves grids of distance and elevation texts as node files and compares the resulting bytes, the
 * failure messages and the values read back. The fixture gives the tests a temporary folder and
 * turns a thrown failure into text, so success and refusal are checked in the same way. A refused
 * or failed save must leave the old file unchanged and no extra entry in the folder, which is why
 * those tests write the original content first and count the entries last. A smaller group checks
 * how errno values become the messages a failed save reports.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <sys/stat.h>

#include <csignal>
#include <filesystem>

#include "core/failure.h"
#include "core/file_errors.h"
#include "core/node_file.h"
#include "core/row_table.h"
#include "tests/core/case_name.h"
#include "tests/core/number_fixtures.h"
#include "tests/core/temp_folder.h"

namespace quelvar {
namespace {

using test::FailureOf;
using test::ReadBytes;

// The rule the cases pin down: after the last significant character one more is kept. In "
// 100.00" that character is the point, so one zero stays and the result is "  100.0"; in "
// 12.50" the single zero after the 5 already is the one kept. Trailing blanks are cut in the same
// way, and without a point zeros carry value, so "120" stays.
struct TrimCase {
  const char* name;
  const char* text;
  const char* trimmed;
};

class TrimTrailingZerosCases : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimTrailingZerosCases, KeepsOneCharacterAfterTheLastSignificantOne) {
  EXPECT_EQ(TrimTrailingZeros(GetParam().text), GetParam().trimmed);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TrimTrailingZerosCases,
    ::testing::Values(
        TrimCase{"two_zeros_after_the_point", "  100.00", "  100.0"},
        TrimCase{"three_zeros_after_the_point", " 100.000", " 100.0"}, TrimCase{"zero", "0.000", "0.0"},
        TrimCase{"zeros_after_the_last_digit", "3.10500", "3.1050"}, TrimCase{"negative", "-0.500", "-0.50"},
        TrimCase{"one_zero_after_the_last_digit_stays", "   12.50", "   12.50"},
        TrimCase{"three_decimals_one_zero_stays", " 100.250", " 100.250"},
        TrimCase{"no_trailing_zero", "12.5", "12.5"}, TrimCase{"single_digit", "7", "7"},
        TrimCase{"zeros_without_a_point_stay", "120", "120"}, TrimCase{"empty", "", ""},
        TrimCase{"trailing_blanks", "1.5  ", "1.5 "}, TrimCase{"no_integer_digits", ".000", ".0"}),
    test::CaseName());

// Builds a grid whose pair i lands in row i + 1, distance in column 1 and elevation in column 2. A
// failure that names "Row 2" therefore means the second pair of the list.
RowTable Rows(const std::vector<std::pair<std::string, std::string>>& texts) {
  RowTable rows;
  rows.SetCell(1, 0, "   起点距  X");  // the caption row is never written
  for (std::size_t i = 0; i < texts.size(); ++i) {
    rows.SetCell(1, static_cast<int>(i) + 1, texts[i].first);
    rows.SetCell(2, static_cast<int>(i) + 1, texts[i].second);
  }
  return rows;
}

class NodeWriter : public ::testing::Test {
 protected:
  // Gives the message of the thrown failure, or "no failure" when SaveNodeFile returns. lastRow is
  // inclusive: a grid with one pair is saved with 1.
  std::string Save(const std::string& path, const RowTable& rows, int lastRow) {
    return FailureOf([&] { SaveNodeFile(path, rows, lastRow); });
  }
  test::TempFolder folder_;
  const std::string original_ = "0 100\r\n1 110\r\n2 120\r\n";
};

TEST_F(NodeWriter, WritesTheRowsAsTheyReadBack) {
  const std::string path = folder_.Path("profile.txt");
  ProfileStore store;
  RowTable rows;
  // The cells hold the loaded values as padded, fixed-decimal texts, and the file gets them with
  // surplus zeros trimmed: "    0.00" becomes "    0.0" and " 100.000" becomes " 100.0". Two
  // blanks separate the columns, and the elevation's own padding adds the third one in the
  // expected bytes.
  LoadNodeText("0 100\r\n1.5 101.75\r\n3.2 103.875\r\n", store, rows);
  rows.SetCell(2, 4, " 999.000");  // beyond lastRow: not written
  // Row 4 has an elevation but no distance, so the expected bytes end with row 3.
  EXPECT_EQ(Save(path, rows, 4), "no failure");
  EXPECT_EQ(ReadBytes(path), "    0.0   100.0\r\n    1.50   101.750\r\n    3.20   103.875\r\n");
  ProfileStore again;
  RowTable againRows;
  LoadNodeFile(path, again, againRows);
  EXPECT_EQ(again.NodeCount, 3);
  EXPECT_EQ(again.H[2], store.H[2]);
}

TEST_F(NodeWriter, SkipsRowsWithoutADistanceWhateverTheirElevation) {
  const std::string path = folder_.Path("profile.txt");
  // An empty distance skips the row before its elevation is looked at, so "junk" causes no
  // refusal. The cell must be truly empty: a distance of blanks is refused, as the blank_distance
  // case shows.
  EXPECT_EQ(Save(path, Rows({{"0", "100"}, {"", "junk"}, {"2", "120"}, {"", ""}}), 4), "no failure");
  EXPECT_EQ(ReadBytes(path), "0  100\r\n2  120\r\n");
  // With no row to write, the save still succeeds and leaves an empty file.
  EXPECT_EQ(Save(path, Rows({}), 1), "no failure");
  EXPECT_EQ(ReadBytes(path), "");
}

struct RefusedCase {
  const char* name;
  std::string distance;
  std::string elevation;
  const char* failure;
};

// Takes the parameter through WithParamInterface because NodeWriter already derives from
// ::testing::Test; TestWithParam would bring in a second Test base.
class RefusedRows : public NodeWriter, public ::testing::WithParamInterface<RefusedCase> {};

// Row 2 holds the case; nothing at all is written and the old file stays byte for byte.
TEST_P(RefusedRows, RefusesARowThatWouldNotReadBackAsTheSameNode) {
  // The bad row sits between two good ones, so a writer that wrote rows as it checked them would
  // already have put out row 1. The entry count of 1 shows that no temporary file remains either.
  const RefusedCase& c = GetParam();
  const std::string path = folder_.Write("profile.txt", original_);
  EXPECT_EQ(Save(path, Rows({{"0", "100"}, {c.distance, c.elevation}, {"2", "120"}}), 3), c.failure);
  EXPECT_EQ(ReadBytes(path), original_);
  EXPECT_EQ(folder_.EntryCount(), 1u);
}

// Blanks around a number are accepted elsewhere in these tests, but a blank inside it, a tab, a
// line end or a control character is not, since such a cell would change how the line is read. The
// length limit is 64 characters: 65 ones are refused here, while a 64-character text is accepted
// below. 1e39 is well-formed, yet beyond the largest 6-byte real, about 1.7e38.
INSTANTIATE_TEST_SUITE_P(
    Texts, RefusedRows,
    ::testing::Values(RefusedCase{"empty_elevation", "1", "", "Row 2: the elevation is not a number"},
                      RefusedCase{"blank_elevation", "1", "   ", "Row 2: the elevation is not a number"},
                      RefusedCase{"lone_minus", "1", "-", "Row 2: the elevation is not a number"},
                      RefusedCase{"minus_inside", "1-2", "110", "Row 2: the distance is not a number"},
                      RefusedCase{"two_numbers", "1 2", "110", "Row 2: the distance is not a number"},
                      RefusedCase{"blank_distance", "   ", "110", "Row 2: the distance is not a number"},
                      RefusedCase{"letter", "1", "11o", "Row 2: the elevation is not a number"},
                      RefusedCase{"chinese", "1", "110\xC3\xD7", "Row 2: the elevation is not a number"},
                      RefusedCase{"tab", "1\t", "110", "Row 2: the distance is not a number"},
                      RefusedCase{"ctrl_z", "1", "1\x1a", "Row 2: the elevation is not a number"},
                      RefusedCase{"line_end", "1", "110\r\n5", "Row 2: the elevation is not a number"},
                      RefusedCase{"too_long", "1", std::string(65, '1'), "Row 2: the elevation is too long"},
                      RefusedCase{"too_large", "1e39", "110", "Row 2: the distance is too large"}),
    test::CaseName());

// A refusal carries its row, cell and reason beside the English text, for the window to word them.
TEST_F(NodeWriter, RefusalsSayTheirRowCellAndReason) {
  // Caught by hand because FailureOf keeps just the message. NodeFileText refuses the row without
  // a file being involved.
  try {
    NodeFileText(Rows({{"0", "100"}, {"1", "110"}, {"2", std::string(65, '1')}}), 3);
    FAIL() << "not refused";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Kind(), FailureKind::kRowRefused);
    EXPECT_EQ(failure.Row().row, 3);
    EXPECT_EQ(failure.Row().part, RowPart::kElevation);
    EXPECT_EQ(failure.Row().problem, RowProblem::kTooLong);
  }
}

TEST_F(NodeWriter, AcceptsEveryNumberTheReaderTakes) {
  const std::string path = folder_.Path("profile.txt");
  // "." and "e5" have no digits before the point or exponent and count as zero, so they are valid
  // cells. The distances run 0.5, 0, 0, 1, which shows that the writer does not demand rising
  // distances. The last one is exactly 64 characters long.
  EXPECT_EQ(
      Save(path, Rows({{"  .5", "1.5e2 "}, {"-0.", "+3"}, {".", "e5"}, {std::string(63, '0') + "1", "1"}}),
           4),
      "no failure");
  ProfileStore store;
  RowTable rows;
  LoadNodeFile(path, store, rows);
  EXPECT_EQ(store.NodeCount, 4);
  EXPECT_EQ(store.H[0], test::Stored("150"));
}

TEST_F(NodeWriter, KeepsTheOldFileWholeWhenTheSaveFails) {
  const std::string path = folder_.Write("profile.txt", original_);
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  EXPECT_EQ(Save(path, Rows({{"5", "5"}}), 1), "File access denied");  // read-only, also for the superuser
  EXPECT_EQ(ReadBytes(path), original_);

  std::filesystem::create_directory(folder_.Path("folder"));
  EXPECT_EQ(Save(folder_.Path("folder"), Rows({{"5", "5"}}), 1), "File access denied");
  // The folder "missing" does not exist, which is reported differently from a target that exists
  // but may not be replaced.
  EXPECT_EQ(Save(folder_.Path("missing/profile.txt"), Rows({{"5", "5"}}), 1), "Invalid filename");
  EXPECT_EQ(folder_.EntryCount(), 2u);
}

TEST_F(NodeWriter, KeepsTheOldFileWholeWhenAWriteFails) {
  const std::string path = folder_.Write("profile.txt", original_);
  RowTable rows;
  // These rows make 1092 bytes, far more than the limit set below, so the write is sure to fail.
  for (int r = 1; r <= 100; ++r) {
    rows.SetCell(1, r, std::to_string(r));
    rows.SetCell(2, r, "100.0");
  }
  // By default SIGXFSZ ends the process. Ignored, it lets the write fail with EFBIG, which is the
  // error reported as "I/O error 223".
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  // Lowers the soft limit alone; the hard limit stays, so the old value can be set again without
  // privileges.
  small.rlim_cur = 64;  // the new file cannot grow past 64 bytes: the write fails half way
  setrlimit(RLIMIT_FSIZE, &small);
  const std::string failure = Save(path, rows, 100);
  // The limit is lifted before the signal handler returns, and both before any check, because they
  // apply to the whole test process and its own output.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_EQ(failure, "I/O error 223");
  EXPECT_EQ(ReadBytes(path), original_);
  EXPECT_EQ(folder_.EntryCount(), 1u);
}

TEST_F(NodeWriter, KeepsPermissionBitsAndFollowsSymbolicLinks) {
  const std::string path = folder_.Write("profile.txt", original_);
  std::filesystem::permissions(path, static_cast<std::filesystem::perms>(0640));
  EXPECT_EQ(Save(path, Rows({{"5", "5"}}), 1), "no failure");
  EXPECT_EQ(test::ModeOf(path), 0640u);

  std::filesystem::create_directory(folder_.Path("data"));
  const std::string target = folder_.Write("data/real.txt", original_);
  // A relative link target is resolved from the folder of the link, so this points to the file
  // written above.
  std::filesystem::create_symlink("data/real.txt", folder_.Path("link.txt"));
  EXPECT_EQ(Save(folder_.Path("link.txt"), Rows({{"7", "7"}}), 1), "no failure");
  EXPECT_TRUE(std::filesystem::is_symlink(folder_.Path("link.txt")));
  EXPECT_EQ(ReadBytes(target), "7  7\r\n");
  EXPECT_EQ(folder_.EntryCount(), 3u);  // profile.txt, data, link.txt: no temporary file left
}

// Only a regular file is ever replaced: a FIFO or a device stays what it is.
TEST_F(NodeWriter, RefusesAnythingButARegularFile) {
  const std::string fifo = folder_.Path("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
  std::filesystem::create_symlink("/dev/null", folder_.Path("null.txt"));
  // Covers the device both directly and through a link: following a link must not get round the
  // check of the file type. For the FIFO the check has to come before a plain open for writing,
  // which would wait for a reader.
  for (const std::string& path : {fifo, folder_.Path("null.txt"), std::string("/dev/null")}) {
    EXPECT_EQ(Save(path, Rows({{"5", "5"}}), 1), "File access denied") << path;
  }
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
  EXPECT_EQ(folder_.EntryCount(), 2u);
}

// The temporary file's name is short, so whatever name the file has, it can be saved.
TEST_F(NodeWriter, SavesAFileWhoseNameIsAsLongAsANameCanBe) {
  // 255 bytes is the usual limit for one name, so a temporary name formed by adding a suffix to
  // this one could not be created.
  const std::string path = folder_.Write(std::string(255, 'n'), original_);
  EXPECT_EQ(Save(path, Rows({{"5", "5"}}), 1), "no failure");
  EXPECT_EQ(ReadBytes(path), "5  5\r\n");
  EXPECT_EQ(folder_.EntryCount(), 1u);
  EXPECT_EQ(Save(folder_.Path(std::string(256, 'n')), Rows({{"5", "5"}}), 1), "I/O error 206");
}

// A grid whose rows each read back can still make a file that does not load, or that shows other
// texts than it saves: the whole file is checked.
TEST_F(NodeWriter, RefusesRowsWhoseFileWouldNotLoadBack) {
  const std::string path = folder_.Write("profile.txt", original_);
  // The step into row 4 is 3.0e36 + 1.7e38 = 1.73e38, more than a 6-byte real holds, although both
  // distances fit. The message counts grid rows, so the skipped row 2 still counts.
  EXPECT_EQ(Save(path, Rows({{"0", "100"}, {"", ""}, {"-1.7E+0038", "1"}, {" 3.0E+0036", "2"}}), 4),
            "Row 4: the distance step from the row before is too large");
  RowTable many;
  for (int r = 1; r <= 1002; ++r) {
    many.SetCell(1, r, std::to_string(r));
    many.SetCell(2, r, "1");
  }
  EXPECT_EQ(Save(path, many, 1002), "Row 1002: Too many nodes: a profile holds at most 1001");
  EXPECT_EQ(ReadBytes(path), original_);
  EXPECT_EQ(folder_.EntryCount(), 1u);
  // A value shown as " 1.3E+0036" (from 2^120 on) is saved as that text, which reads back as a value
  // below 2^120, shown in full; that text then saves and shows unchanged.
  EXPECT_EQ(Save(path, Rows({{" 1.3E+0036", "1"}}), 1), "no failure");
  ProfileStore store;
  RowTable rows;
  LoadNodeFile(path, store, rows);
  const std::string shown = "1300000000000077399000000000000000000.00";
  EXPECT_EQ(rows.Cell(1, 1), shown);
  EXPECT_EQ(Save(path, rows, 1), "no failure");
  LoadNodeFile(path, store, rows);
  EXPECT_EQ(rows.Cell(1, 1), shown);
  // 1.33e36 is shown as " 1.3E+0036", which the next save would write and the next load show in full.
  EXPECT_EQ(Save(path, Rows({{"0", "1"}, {"1.33E+0036", "1"}}), 2),
            "Row 2: the distance does not read back as it is shown");
}

TEST_F(NodeWriter, CreatesAMissingFileWithTheUsualPermissions) {
  // The umask belongs to the process, so it is fixed for the save and put back before the checks.
  // With 022, the usual 0666 becomes 0644.
  const mode_t mask = umask(022);
  const std::string path = folder_.Path("new.txt");
  EXPECT_EQ(Save(path, Rows({{"1", "2"}}), 1), "no failure");
  umask(mask);
  EXPECT_EQ(ReadBytes(path), "1  2\r\n");
  EXPECT_EQ(test::ModeOf(path), 0644u);
}

struct ErrorCase {
  const char* name;
  int error;
  const char* message;
};

class FileErrorMessages : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(FileErrorMessages, MapSystemErrorsOntoTheProgramsMessages) {
  // ENOENT depends on the path as well: it gives "File not found" here because /tmp exists.
  EXPECT_EQ(FileErrorMessage(GetParam().error, "/tmp/profile.txt"), GetParam().message);
}

// Named after the errno constants.
INSTANTIATE_TEST_SUITE_P(
    Errors, FileErrorMessages,
    ::testing::Values(
        ErrorCase{"ENOENT", ENOENT, "File not found"}, ErrorCase{"ENOTDIR", ENOTDIR, "Invalid filename"},
        ErrorCase{"EMFILE", EMFILE, "Too many open files"},
        ErrorCase{"ENFILE", ENFILE, "Too many open files"}, ErrorCase{"EACCES", EACCES, "File access denied"},
        ErrorCase{"EPERM", EPERM, "File access denied"}, ErrorCase{"EROFS", EROFS, "File access denied"},
        ErrorCase{"EISDIR", EISDIR, "File access denied"}, ErrorCase{"ENOSPC", ENOSPC, "I/O error 112"},
        ErrorCase{"EDQUOT", EDQUOT, "I/O error 112"}, ErrorCase{"EBUSY", EBUSY, "I/O error 32"},
        ErrorCase{"EIO", EIO, "I/O error 1117"}, ErrorCase{"ETXTBSY", ETXTBSY, "I/O error 32"},
        ErrorCase{"EINVAL", EINVAL, "I/O error 123"}, ErrorCase{"EILSEQ", EILSEQ, "I/O error 123"},
        ErrorCase{"ENAMETOOLONG", ENAMETOOLONG, "I/O error 206"}, ErrorCase{"EFBIG", EFBIG, "I/O error 223"},
        ErrorCase{"ELOOP", ELOOP, "I/O error 1921"}, ErrorCase{"EXDEV", EXDEV, "I/O error 10018"}),
    test::CaseName());

TEST(FileErrorMessage, TellsAMissingFolderFromAMissingFile) {
  EXPECT_EQ(FileErrorMessage(ENOENT, "/no-such-folder-here/profile.txt"), "Invalid filename");
  // A bare name has no folder part that could be missing, so the file itself is reported.
  EXPECT_EQ(FileErrorMessage(ENOENT, "profile.txt"), "File not found");
}

}  // namespace
}  // namespace quelvar
