// The match rule alone: where the typed text may be, and what "without case" folds.
#include <gtest/gtest.h>

#include "panels/match.h"

namespace {

constexpr MatchRule kShipped{false, false};
constexpr MatchRule kNoCase{true, false};
constexpr MatchRule kAnywhere{false, true};
constexpr MatchRule kBoth{true, true};

struct MatchCase {
  const char* entry;
  const char* typed;
  MatchRule rule;
  bool matches;
};

const MatchCase kCases[] = {
    {"help", "he", kShipped, true},
    {"help", "HE", kShipped, false},
    {"help", "HE", kNoCase, true},
    {"HELP", "he", kNoCase, true},
    {"help", "el", kNoCase, false},
    {"help", "el", kAnywhere, true},
    {"help", "EL", kAnywhere, false},
    {"help", "EL", kBoth, true},
    {"hexcolor", "col", kAnywhere, true},
    {"pickcolor", "color", kAnywhere, true},
    {"help", "lp", kAnywhere, true},
    {"help", "help!", kBoth, false},
    {"help", "", kShipped, true},
    {"", "", kBoth, true},
    {"", "a", kBoth, false},
    {"ab", "b", kShipped, false},
    {"caf\xc9", "CAF\xe9", kNoCase, false},  // only ASCII letters fold
    {"caf\xc9", "caf\xc9", kNoCase, true},
    {"[x]", "{X}", kBoth, false},
    {"a@b", "`B", kBoth, false},  // '@' and '`' are no capitals of each other
};

TEST(Match, FindsTheTypedTextWhereAndAsTheRuleSays) {
  for (const MatchCase& c : kCases) {
    EXPECT_EQ(matches(c.entry, c.typed, c.rule), c.matches)
        << '"' << c.entry << "\" \"" << c.typed << "\" " << c.rule.ignoreCase << c.rule.anywhere;
  }
}

}  // namespace
