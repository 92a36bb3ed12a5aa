/*
 * Follows a sampled profile into the text file that holds it and back. File names are made from
 * free text, rows are formatted from the nodes, and the file text made of them must load as the
 * same rows. The last test goes the whole way, from a DEM through a written file to the length and
 * slope, so a change of rounding at one stage can show at a later one.
 */
#include <gtest/gtest.h>

#include "core/file_replacement.h"
#include "core/length_and_slope.h"
#include "core/node_file.h"
#include "core/row_table.h"
#include "geo/profile_file.h"
#include "tests/core/case_name.h"
#include "tests/core/number_fixtures.h"
#include "tests/core/temp_folder.h"
#include "tests/geo/profile_fixture.h"

namespace quelvar {
namespace {

using geo::Point;

struct StemCase {
  const char* name;
  const char* value;
  const char* stem;
};

class FileStems : public ::testing::TestWithParam<StemCase> {};

TEST_P(FileStems, StayInTheFolderAndReadWellInAShell) {
  EXPECT_EQ(geo::FileStem(GetParam().value), GetParam().stem);
}

// Each replaced character becomes one underscore, so the question mark and the quote in a row give
// two. In ../ the leading dot is replaced and the second one kept. The bytes of UTF-8 characters
// pass unchanged, and an empty value stays empty.
INSTANTIATE_TEST_SUITE_P(
    Values, FileStems,
    ::testing::Values(
        StemCase{"Plain", "Alder-Creek_2", "Alder-Creek_2"}, StemCase{"Blanks", "Alder Creek", "Alder_Creek"},
        StemCase{"UpTheTree", "../etc/passwd", "_._etc_passwd"}, StemCase{"Hidden", ".profile", "_profile"},
        StemCase{"OptionLike", "-rf", "_rf"}, StemCase{"Reserved", "a:b*c?\"d<e>f|g\\h", "a_b_c__d_e_f_g_h"},
        StemCase{"ControlBytes", "a\tb\nc\x7f", "a_b_c_"},
        StemCase{"Utf8", "\xE9\xBB\x84\xE6\xB2\xB3", "\xE9\xBB\x84\xE6\xB2\xB3"}, StemCase{"Empty", "", ""}),
    test::CaseName());

TEST(FileStemLength, CutBetweenCharactersAt200Bytes) {
  std::string value = "a";
  for (int i = 0; i < 100; ++i) value += "\xE6\xB2\xB3";  // 1 + 300 bytes
  const std::string stem = geo::FileStem(value);
  // A 67th character would end at byte 202, past the limit of 200.
  EXPECT_EQ(stem.size(), 199u);  // "a" and 66 whole characters
  EXPECT_EQ(stem.substr(stem.size() - 3), "\xE6\xB2\xB3");
}

geo::DemProfile Nodes(bool metres, const std::vector<std::pair<long long, double>>& nodes) {
  geo::DemProfile profile;
  profile.metres = metres;
  // Only the hundredths and the elevation are filled in, so the expected rows can come from
  // nothing else in a node.
  for (const auto& [hundredths, elevation] : nodes) profile.nodes.push_back({0, hundredths, elevation, {}});
  return profile;
}

TEST(ProfileRows, AreTheGridsTextsAndTheFileReadsBackAsThem) {
  const geo::DemProfile profile =
      Nodes(true, {{0, 100.0004}, {1050, 99.9996}, {123456, 123456.7891}, {123457, -0.0001}});
  RowTable rows;
  ASSERT_EQ(geo::FillProfileRows(profile, rows), 4);
  const std::vector<std::pair<std::string, std::string>> expected{
      {"    0.00", " 100.000"},
      {"   10.50", " 100.000"},
      {" 1234.56", "123456.789"},
      {" 1234.57", "   0.000"}};  // the file's 6-byte reals hold no negative zero
  for (int r = 1; r <= 4; ++r) {
    EXPECT_EQ(rows.Cell(1, r), expected[static_cast<std::size_t>(r) - 1].first);
    EXPECT_EQ(rows.Cell(2, r), expected[static_cast<std::size_t>(r) - 1].second);
  }
  const std::string file = NodeFileText(rows, 4);
  // Whole numbers end in .0 here, 100.000 as 100.0, while 10.50 keeps both decimals. The text thus
  // differs from the rows, and the loop below checks that loading restores them.
  EXPECT_EQ(file, "    0.0   100.0\r\n   10.50   100.0\r\n 1234.56  123456.789\r\n 1234.57     0.0\r\n");
  ProfileStore store;
  RowTable loaded;
  LoadNodeText(file, store, loaded);
  ASSERT_EQ(store.NodeCount, 4);
  for (int r = 1; r <= 4; ++r) {
    EXPECT_EQ(loaded.Cell(1, r), rows.Cell(1, r));
    EXPECT_EQ(loaded.Cell(2, r), rows.Cell(2, r));
  }
}

TEST(ProfileRows, InKilometresTheHundredthsAreTensOfMetres) {
  RowTable rows;
  geo::FillProfileRows(Nodes(false, {{0, 1}, {1, 2}, {4666, 3}}), rows);
  EXPECT_EQ(rows.Cell(1, 2), "    0.01");
  EXPECT_EQ(rows.Cell(1, 3), "   46.66");
}

// The plane of 5 m/km along the line: what the written file gives, rounded to its texts.
class WrittenPlaneProfile : public test::ProfileFixture {
 protected:
  void SetUp() override {
    Make(test::DemLayout{}, [](Point p) { return 100 + 0.004 * (p.x - 500000) + 0.003 * (p.y - 3998000); });
  }
  LengthAndSlope Computed(const geo::DemProfile& profile, const std::string& name) {
    const std::string path = folder_.Path(name);
    ReplaceFileContent(path, geo::ProfileFileText(profile));
    ProfileStore store;
    RowTable rows;
    LoadNodeFile(path, store, rows);
    EXPECT_EQ(store.NodeCount, static_cast<int>(profile.nodes.size()));
    return ComputeLengthAndSlope(store, profile.metres);
  }
  test::TempFolder folder_;
};

TEST_F(WrittenPlaneProfile, FileGivesTheGradientInBothUnits) {
  // The line runs 0.8 east and 0.6 north per metre, so the plane rises 0.8 * 0.004 + 0.6 * 0.003 =
  // 0.005 m per metre over 1234.5 m.
  const std::vector<Point> line{{500100, 3998100}, {500100 + 0.8 * 1234.5, 3998100 + 0.6 * 1234.5}};
  const LengthAndSlope metres = Computed(Sample(line), "metres.txt");
  EXPECT_EQ(metres.length, " 1.235(km)");
  EXPECT_EQ(metres.slope, "5.0000(\xA1\xEB)");
  geo::ProfileOptions kilometres;
  kilometres.metres = false;
  const LengthAndSlope km = Computed(Sample(line, kilometres), "km.txt");
  // 1234.5 m is held as 1.23 km, the file's 0.01 km, with the elevation sampled at 1234.5 m.
  EXPECT_EQ(km.length, " 1.230(km)");
  // The whole rise of 6.1725 m divided by 1.23 km would be 5.018. The expected slope is not that
  // quotient, and holding the last node at 1.23 km moves it by only 0.0002.
  EXPECT_EQ(km.slope, "5.0002(\xA1\xEB)");
}

}  // namespace
}  // namespace quelvar
