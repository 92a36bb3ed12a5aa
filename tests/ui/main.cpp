/*
 * Keeps a registry of test classes by name and runs the one named on the command line, or all in
 * name order, under a single QApplication.
 */
#include <QApplication>
#include <QTest>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tests/ui/ui_test_registry.h"
#include "ui/window_program.h"

namespace quelvar::test {
namespace {

// Being local to the function, the map is created on first use, so classes can register during
// static initialisation, whatever the order of the source files.
std::map<std::string, UiTestFactory>& Registry() {
  static std::map<std::string, UiTestFactory> registry;
  return registry;
}

}  // namespace

int RegisterUiTest(const char* name, UiTestFactory factory) {
  Registry()[name] = std::move(factory);
  return 0;
}

}  // namespace quelvar::test

// quelvar_ui_tests CLASS [Qt Test options]: runs one registered test class; without CLASS, all.
int main(int argc, char** argv) {
  // Must come before the QApplication, whose constructor picks the platform; a value already set
  // wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  quelvar::InstallQtChineseTexts(app);  // as the program does: Qt's own texts in Chinese
  auto& registry = quelvar::test::Registry();
  std::vector<std::string> names;
  std::vector<char*> rest{argv[0]};
  if (argc > 1 && registry.count(argv[1])) {
    names.push_back(argv[1]);
    for (int i = 2; i < argc; ++i) rest.push_back(argv[i]);
  } else {
    for (const auto& entry : registry) names.push_back(entry.first);
    for (int i = 1; i < argc; ++i) rest.push_back(argv[i]);
  }
  int failures = 0;
  for (const auto& name : names) {
    auto test = registry.at(name)();
    failures += QTest::qExec(test.get(), static_cast<int>(rest.size()), rest.data());
  }
  return failures == 0 ? 0 : 1;
}
