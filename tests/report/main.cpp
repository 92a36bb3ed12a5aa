#include <gtest/gtest.h>

#include <QGuiApplication>

// Qt Gui on the offscreen platform, as the report module runs it: no display, no widgets.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  static char platformOption[] = "-platform";
  static char platform[] = "offscreen";
  char* qtArgv[] = {argv[0], platformOption, platform, nullptr};
  int qtArgc = 3;
  const QGuiApplication app(qtArgc, qtArgv);
  return RUN_ALL_TESTS();
}
