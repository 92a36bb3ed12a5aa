#pragma once

#include <gtest/gtest.h>

#include <string>

namespace quelvar::test {

// Names each case of a table after its `name` field (letters, digits and '_'), so that a test's
// name says what it checks and stays the same from build to build.
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

}  // namespace quelvar::test
