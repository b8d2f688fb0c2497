// Names of parameterised cases that a person can read and that stay the same from run to run:
// a case's printed form (its PrintTo, a label of its table line) in letters, digits and
// underscores, cut short. Every INSTANTIATE_TEST_SUITE_P of the tests names its cases so.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace quorvel::test {

// Characters of a case's name, so that the whole ctest name (suite, test, case) stays near 100.
inline constexpr std::size_t kCaseNameMax = 40;

// "steps[3].set.cursor: expected [x, y]" -> "steps_3_set_cursor_expected_x_y"; a longer label
// is cut after its last whole word within `most` characters.
inline std::string caseName(std::string_view label, std::size_t most = kCaseNameMax) {
  std::string name;
  for (const char c : label) {
    if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
      name.push_back(c);
    } else if (!name.empty() && name.back() != '_') {
      name.push_back('_');
    }
  }
  if (name.size() > most) {
    const std::size_t word = name.rfind('_', most);
    name.resize(word == std::string::npos || word == 0 ? most : word);
  }
  while (!name.empty() && name.back() == '_')
    name.pop_back();
  return name.empty() ? "empty" : name;
}

// The generator for a case type that has a PrintTo; `most` for a suite of long test names.
struct PrintedCaseName {
  std::size_t most = kCaseNameMax;

  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return caseName(::testing::PrintToString(info.param), most);
  }
};

}  // namespace quorvel::test
