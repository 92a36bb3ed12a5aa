// The usage and the man page name the same options, and each is one the calculator reads: the usage
// is the short list, the man page the reference that explains each.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "cli/calculator_texts.h"
#include "cli/options.h"

namespace quelvar {
namespace {

// Every "--name" in a text; the man page writes the dash as "\-". A plain scan: std::regex over the
// whole man page takes half a minute under Wine.
std::set<std::string> OptionNames(const std::string& page) {
  std::string text;
  for (std::size_t i = 0; i < page.size(); ++i)
    if (!(page[i] == '\\' && i + 1 < page.size() && page[i + 1] == '-')) text += page[i];
  const auto letter = [](char c) { return c >= 'a' && c <= 'z'; };
  std::set<std::string> names;
  for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at + 2)) {
    std::size_t end = at + 2;
    if (end >= text.size() || !letter(text[end])) continue;
    while (end < text.size() && (letter(text[end]) || text[end] == '-')) ++end;
    names.insert(text.substr(at, end - at));
  }
  return names;
}

std::string ManPage() {
  std::ifstream in(QUELVAR_CALC_MAN_PAGE, std::ios::binary);
  EXPECT_TRUE(in) << QUELVAR_CALC_MAN_PAGE;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Usage, NamesTheOptionsTheManPageExplains) {
  EXPECT_EQ(OptionNames(calculator_texts::kUsage), OptionNames(ManPage()));
}

// An option the calculator reads only after its mode's (--all-sheets after --import) counts as read.
bool Unknown(const std::vector<std::string>& args) {
  try {
    ParseOptions(args);
  } catch (const ArgumentProblem& problem) {
    return problem.what() == calculator_texts::UnknownOption(args.back());
  }
  return false;
}

TEST(Usage, NamesOnlyOptionsTheCalculatorReads) {
  for (const std::string& option : OptionNames(calculator_texts::kUsage)) {
    const bool unknown = Unknown({option}) && Unknown({"--import", option}) &&
                         Unknown({"--from-dem", "dem.tif", option}) &&
                         Unknown({"--from-outlet", "dem.tif", option});
    EXPECT_FALSE(unknown) << option;
  }
  EXPECT_TRUE(Unknown({"--import", "--no-such-option"}));
}

}  // namespace
}  // namespace quelvar
