// The usage and the man page name the same options, and each is one the calculator reads: the usage
// is the short list, the man page the reference that explains each.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "cli/calculator_texts.h"
#include "cli/options.h"

namespace quelvar {
namespace {

// Every "--name" in a text; the man page writes the dash as "\-".
std::set<std::string> OptionNames(std::string text) {
  text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
  const std::regex option("--[a-z][a-z-]*");
  std::set<std::string> names;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
    names.insert(it->str());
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
