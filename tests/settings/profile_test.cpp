// The simulated host's ini reader against what Wine's kernel32 gives (profile_cases.h).
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "game/profile.h"
#include "support/profile_cases.h"

namespace quorvel::test {

// Runs each row of profileCases() through one of three readers, chosen by which of its names are
// null, and compares the result with the text the row expects.
void PrintTo(const ProfileCase& c, std::ostream* out) {
  *out << c.name;
}

namespace {

class ProfileString : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(ProfileString, ReadsAsWinesKernel32) {
  const ProfileCase& c = GetParam();
  // The section is tested before the key, so a row without a section lists the section names
  // whatever its key is, and its fallback goes unused.
  if (c.section == nullptr) {
    EXPECT_EQ(sim::profileSectionNames(c.file, c.size), c.expected);
  } else if (c.key == nullptr) {
    EXPECT_EQ(sim::profileKeyNames(c.file, c.section, c.fallback, c.size), c.expected);
  } else {
    EXPECT_EQ(sim::profileString(c.file, c.section, c.key, c.fallback, c.size), c.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileString, ::testing::ValuesIn(profileCases()),
                         [](const ::testing::TestParamInfo<ProfileCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace quorvel::test
