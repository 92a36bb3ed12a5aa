// The checks of a loaded profile that each program words: here the two that need more than the rows,
// the lines holding one number and the distances that look like the other unit.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/node_file.h"
#include "core/profile_checks.h"
#include "core/row_table.h"
#include "tests/core/case_name.h"
#include "tests/core/temp_folder.h"

namespace quelvar {
namespace {

std::vector<ProfileWarning> Checked(const std::string& content, bool metres) {
  ProfileStore store;
  RowTable rows;
  std::vector<NodeTexts> texts;
  LoadNodeText(content, store, rows, &texts);
  return CheckProfile(store, texts, rows, metres);
}

bool Has(const std::vector<ProfileWarning>& warnings, ProfileCheck check) {
  for (const ProfileWarning& warning : warnings) {
    if (warning.check == check) return true;
  }
  return false;
}

std::vector<int> RowsOf(const std::vector<ProfileWarning>& warnings, ProfileCheck check) {
  for (const ProfileWarning& warning : warnings) {
    if (warning.check == check) return warning.rows;
  }
  return {};
}

// A profile of `count` nodes `step` apart, rising by `rise` each, as a surveyor's file writes it.
std::string Profile(int count, double step, double start, double rise) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "%.2f  %.3f\r\n", i * step, start + i * rise);
    text += line;
  }
  return text;
}

TEST(ProfileChecks, NameTheFileLinesWhoseNodeTookItsElevationFromTheNextLine) {
  EXPECT_EQ(RowsOf(Checked("0 100\r\n1.5\r\n101.75\r\n3.2\r\n\r\n103.875 x\r\n4 104\r\n", false),
                   ProfileCheck::kOneNumberLines),
            (std::vector<int>{2, 4}));
  EXPECT_FALSE(Has(Checked("0 100  remark 7\r\n1.5\t101.75\r\n", false), ProfileCheck::kOneNumberLines));
  // Lines as the reader ends them: a CR alone, an LF alone.
  EXPECT_EQ(RowsOf(Checked("0 100\r1\r101\n2 102\n", false), ProfileCheck::kOneNumberLines),
            (std::vector<int>{2}));
}

struct UnitCase {
  const char* name;
  std::string content;
  bool metres;
  bool warned;  // kLooksLikeKilometres in metres, kLooksLikeMetres in km
};

class UnitCases : public ::testing::TestWithParam<UnitCase> {};

TEST_P(UnitCases, WarnOnlyWhereNoRealProfileCouldBeSo) {
  const UnitCase& c = GetParam();
  const std::vector<ProfileWarning> warnings = Checked(c.content, c.metres);
  EXPECT_EQ(Has(warnings, c.metres ? ProfileCheck::kLooksLikeKilometres : ProfileCheck::kLooksLikeMetres),
            c.warned);
  EXPECT_FALSE(Has(warnings, c.metres ? ProfileCheck::kLooksLikeMetres : ProfileCheck::kLooksLikeKilometres));
}

std::string Example(const char* name) { return test::ReadBytes(std::string(QUELVAR_EXAMPLES) + "/" + name); }

INSTANTIATE_TEST_SUITE_P(
    Profiles, UnitCases,
    ::testing::Values(
        // The examples in their own units, and realistic profiles of both.
        UnitCase{"example_gauge_reach_km", Example("gauge-reach-km.txt"), false, false},
        UnitCase{"example_lowland_river_km", Example("lowland-river-km.txt"), false, false},
        UnitCase{"example_mountain_stream_m", Example("mountain-stream-m.txt"), true, false},
        UnitCase{"mountain_stream_of_4_km_in_m", Profile(29, 150, 812, 24), true, false},
        UnitCase{"steep_gully_of_40_m_in_m", Profile(9, 5, 300, 1.8), true, false},
        UnitCase{"torrent_reach_of_48_m_at_450_per_mille", Profile(5, 12, 900, 5.4), true, false},
        UnitCase{"large_river_of_6300_km_in_km", Profile(127, 50, 2, 42.5), false, false},
        UnitCase{"large_river_at_whole_km_in_km", Profile(684, 8, 4, 6.55), false, false},
        UnitCase{"creek_survey_of_900_m_in_m", Profile(31, 30, 45.2, 0.35), true, false},
        // The wrong unit where it can be told.
        UnitCase{"gauge_reach_read_as_metres", Example("gauge-reach-km.txt"), true, true},
        UnitCase{"lowland_river_read_as_metres", Example("lowland-river-km.txt"), true, true},
        UnitCase{"falling_profile_read_as_metres", Profile(4, 1.5, 120, -8), true, true},
        UnitCase{"survey_of_12_km_read_as_km", Profile(61, 200, 310, 1.4), false, true},
        // And where it cannot: a mountain stream of 3.8 km read as km is a plausible large river.
        UnitCase{"mountain_stream_read_as_km", Example("mountain-stream-m.txt"), false, false},
        UnitCase{"one_node", "0 100\r\n", true, false},
        UnitCase{"flat_and_short", Profile(3, 10, 100, 0), true, false}),
    test::CaseName());

}  // namespace
}  // namespace quelvar
