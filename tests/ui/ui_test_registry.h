#pragma once

#include <QObject>
#include <functional>
#include <memory>

namespace quelvar::test {

// Qt Test classes register themselves here; the runner runs the one CTest names.
using UiTestFactory = std::function<std::unique_ptr<QObject>()>;
int RegisterUiTest(const char* name, UiTestFactory factory);

}  // namespace quelvar::test

#define QUELVAR_UI_TEST(Class)                          \
  [[maybe_unused]] static const int Class##Registered = \
      ::quelvar::test::RegisterUiTest(#Class, [] { return std::unique_ptr<QObject>(new Class); });
