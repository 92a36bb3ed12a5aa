#include "core/clean_number_text.h"

#include <gtest/gtest.h>

#include <string>

namespace quelvar {
namespace {

const std::string kZhong = "\xD6\xD0";  // "中" in GB2312

TEST(CleanNumberText, KeepsWhatCanBelongToANumber) {
  const struct {
    std::string text;
    std::string clean;
  } cases[] = {
      {"", ""},
      {"12.5", "12.5"},
      {".5", "0.5"},
      {"-.5", "-0.5"},
      {" 1 2", " 12"},
      {"1-2", "1-2"},
      {"--1", "-1"},
      {"1.2.3", "1.23"},
      {"1.-5", "1.5"},
      {"-1.-2", "-1.2"},
      {"a1b", "1"},
      {"5.", "5."},
      {"  .5", "  .5"},  // begins with a blank, so no "0" in front
      {"   ", "   "},
      {"abc", ""},
      {".", "0."},
      {"-", "-"},
      {"-.", "-0."},
      {".-5", "0.5"},
      {". 5", "0. 5"},
      {"a-.1.-" + kZhong, "a-.1.-" + kZhong},  // ends in a double-byte character: left alone
      {kZhong + "1", "1"},                     // only the last byte decides
      {"1" + kZhong + "2", "12"},
  };
  for (const auto& c : cases) EXPECT_EQ(CleanNumberText(c.text), c.clean) << '"' << c.text << '"';
}

TEST(CleanNumberText, SecondPassDropsBlanksAfterTheAddedZero) {
  const struct {
    std::string text;
    std::string once;
    std::string twice;
  } cases[] = {
      {". 5", "0. 5", "0.5"},
      {"-. 5", "-0. 5", "-0.5"},
      {" . 5", " . 5", " . 5"},  // nothing put in front, so nothing changes
      {"1.2.3", "1.23", "1.23"},
  };
  for (const auto& c : cases) {
    const std::string once = CleanNumberText(c.text);
    EXPECT_EQ(once, c.once) << '"' << c.text << '"';
    EXPECT_EQ(CleanNumberText(once), c.twice) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace quelvar
