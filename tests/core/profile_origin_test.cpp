/*
 * Tests the side file that records a node file's unit and source, tied to that file by a digest of
 * its bytes. The first test goes through the disk, writing, reading back and then altering the
 * node file; the table cases hand text straight to ParseProfileOrigin. A matching digest gives
 * kFound and another one kStale, text that breaks the format gives kMalformed with a message, and
 * no side file gives kNone.
 */
#include "core/profile_origin.h"

#include <gtest/gtest.h>

#include "tests/core/case_name.h"
#include "tests/core/temp_folder.h"

namespace quelvar {
namespace {

// The table cases compute the digest from these bytes at run time, so the text can be changed
// without touching the table.
constexpr const char* kNodes = "0  100\r\n100  101.5\r\n";

TEST(ProfileOrigin, WrittenBesideTheNodeFileAndReadBack) {
  const test::TempFolder folder;
  const std::string nodeFile = folder.Write("Alder_Creek.txt", kNodes);
  ProfileOrigin origin;
  origin.metres = true;
  origin.source = "dem";
  origin.dem = "terrain/dem 1.tif";
  origin.crs = "EPSG:32633";
  origin.line = "creek.geojson creek 0";
  WriteProfileOrigin(nodeFile, origin);
  // The ending is added to the whole name, ".txt" included, so node files that differ only in
  // their extension get separate side files.
  EXPECT_EQ(ProfileOriginPath(nodeFile), folder.Path("Alder_Creek.txt.quelvar"));
  EXPECT_EQ(test::ReadBytes(nodeFile), kNodes);  // the node file stays byte for byte

  const OriginRead read = ReadProfileOrigin(nodeFile);
  ASSERT_EQ(read.state, OriginState::kFound) << read.problem;
  EXPECT_EQ(read.origin.metres, std::optional<bool>(true));
  EXPECT_EQ(read.origin.dem, "terrain/dem 1.tif");
  EXPECT_EQ(read.origin.line, "creek.geojson creek 0");
  // Only the length is checked because the time differs from run to run: ten characters of date, a
  // T, eight of time and a Z.
  EXPECT_EQ(read.origin.created.size(), 20u);  // 2026-12-21T13:57:11Z, set by the write
  const std::string text = test::ReadBytes(ProfileOriginPath(nodeFile));
  EXPECT_TRUE(text.starts_with("quelvar-origin 1\nunit=m\nsource=dem\ndem=terrain/dem 1.tif\n")) << text;

  // Any change of the node file's bytes makes the side file describe another profile.
  folder.Write("Alder_Creek.txt", "0  100\r\n100  101.6\r\n");
  // The new content is as long as the old one, with 101.5 now 101.6, so a comparison of sizes
  // would miss it. A stale read still delivers the fields.
  const OriginRead stale = ReadProfileOrigin(nodeFile);
  EXPECT_EQ(stale.state, OriginState::kStale);
  EXPECT_EQ(stale.origin.metres, std::optional<bool>(true));
}

TEST(ProfileOrigin, NodeFileWithoutOneReadsAsNone) {
  const test::TempFolder folder;
  EXPECT_EQ(ReadProfileOrigin(folder.Write("a.txt", kNodes)).state, OriginState::kNone);
}

// In metres, true is m, false is km and nullopt means that no unit was given. The test does not
// compare it for malformed texts, and problem is empty for the other states.
struct OriginTextCase {
  const char* name;
  std::string text;  // "DIGEST" stands for the digest of kNodes
  OriginState state;
  std::optional<bool> metres;
  const char* problem;
};

const OriginTextCase kOriginTexts[] = {
    {"Kilometres", "quelvar-origin 1\nunit=km\nnodes=DIGEST\n", OriginState::kFound, false, ""},
    {"NoUnitIsNotKnown", "quelvar-origin 1\nsource=table\nnodes=DIGEST\n", OriginState::kFound, std::nullopt,
     ""},
    {"CrLfAndUnknownKeysOfALaterVersion",
     "quelvar-origin 1\r\nunit=m\r\nvertical=EGM96\r\n\r\nnodes=DIGEST\r\n", OriginState::kFound, true, ""},
    {"AnotherFormat", "unit=m\nnodes=DIGEST\n", OriginState::kMalformed, std::nullopt,
     "line 1: not \"quelvar-origin 1\""},
    {"UnitNeitherMNorKm", "quelvar-origin 1\nunit=metre\nnodes=DIGEST\n", OriginState::kMalformed,
     std::nullopt, "line 2: unit 'metre' is neither m nor km"},
    {"TwoUnits", "quelvar-origin 1\nunit=m\nunit=km\nnodes=DIGEST\n", OriginState::kMalformed, std::nullopt,
     "line 3: a second unit"},
    {"LineWithoutKey", "quelvar-origin 1\nunit m\nnodes=DIGEST\n", OriginState::kMalformed, std::nullopt,
     "line 2: no key=value"},
    {"WithoutDigest", "quelvar-origin 1\nunit=m\n", OriginState::kMalformed, std::nullopt,
     "no nodes= line (the digest of the node file it describes)"},
    {"Empty", "", OriginState::kMalformed, std::nullopt, "line 1: the file is empty"},
    {"OtherDigest", "quelvar-origin 1\nunit=m\nnodes=fnv1a64:0000000000000000\n", OriginState::kStale, true,
     ""},
};

class OriginTexts : public ::testing::TestWithParam<OriginTextCase> {};

TEST_P(OriginTexts, ReadAsTheyStand) {
  const OriginTextCase& c = GetParam();
  std::string text = c.text;
  // The text of an empty origin is just the header and the nodes line, so cutting off that known
  // beginning leaves the digest and its line feed.
  const std::string digest =
      ProfileOriginText({}, kNodes).substr(std::string("quelvar-origin 1\nnodes=").size());
  // The last character of digest, the line feed, is left out because each case brings its own line
  // ending; the 6 is the length of "DIGEST".
  if (const auto at = text.find("DIGEST"); at != std::string::npos)
    text.replace(at, 6, digest.substr(0, digest.size() - 1));
  const OriginRead read = ParseProfileOrigin(text, kNodes);
  EXPECT_EQ(read.state, c.state);
  EXPECT_EQ(read.problem, c.problem);
  if (c.state != OriginState::kMalformed) {
    EXPECT_EQ(read.origin.metres, c.metres);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, OriginTexts, ::testing::ValuesIn(kOriginTexts), test::CaseName());

}  // namespace
}  // namespace quelvar
