// The modules take the core's code from the program that loads them, their host: this test program,
// which links the core but exports none of it, is no host, so a module's load fails at once, naming a
// symbol it lacks, rather than at the first call that needs one.
#include "core/module_library.h"

#include <gtest/gtest.h>

#include <string>

namespace quelvar {
namespace {

TEST(ModuleLibrary, AModuleLoadedByAProgramThatIsNotItsHostFailsNamingTheSymbol) {
  std::string why;
  EXPECT_EQ(ModuleSymbol("geo", "quelvar_geo_module_v3", why), nullptr);
  const std::size_t symbol = why.find("libquelvar-geo.so: undefined symbol: _Z");
  ASSERT_NE(symbol, std::string::npos) << why;
  EXPECT_NE(why.find("7quelvar", symbol), std::string::npos) << why;  // one of the project's own
}

TEST(ModuleLibrary, AModuleNotInstalledIsNamedWithTheFolderLookedIn) {
  std::string why;
  EXPECT_EQ(ModuleSymbol("none", "quelvar_none_module_v1", why), nullptr);
  EXPECT_NE(why.find("lib/quelvar/libquelvar-none.so"), std::string::npos) << why;
}

}  // namespace
}  // namespace quelvar
