// The registry columns' kept matches follow the typed text, the match rule and the catalogue:
// matched again when any changes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalog/catalog.h"
#include "panels/kept_matches.h"

namespace {

// The group names and commands keep the leading space the rows are printed with, and the tests
// give each catalogue its own build number, 7 or 8.
CommandCatalog catalogOf(std::vector<CommandGroup> sf, std::uint32_t build) {
  CommandCatalog catalog{};
  catalog.sfGroups = std::move(sf);
  catalog.build = build;
  return catalog;
}

// One count per group goes into sfShown; lines adds a header for each group with a match, so {2,
// 0} gives 2 + 1 = 3 and {0, 0} gives 0.
struct MatchCase {
  const char* what;
  CommandCatalog catalog;
  const char* typed;
  MatchRule rule;
  std::vector<int> sfShown;
  int lines;
};

constexpr MatchRule kAsShipped{false, false};

TEST(KeptMatches, FollowTheTypedTextTheRuleAndTheCatalogue) {
  const CommandCatalog first = catalogOf({{"P", {" ab", " abc", " x"}}, {"Q", {" y"}}}, 7);
  const CommandCatalog other = catalogOf({{"P", {" x"}}, {"Q", {" ab", " y"}}}, 8);
  const MatchCase cases[] = {
      {"typed ab", first, "ab", kAsShipped, {2, 0}, 3},
      {"the same again", first, "ab", kAsShipped, {2, 0}, 3},
      {"typed abc", first, "abc", kAsShipped, {1, 0}, 2},
      {"another build, the same text", other, "abc", kAsShipped, {0, 0}, 0},
      {"typed ab there", other, "ab", kAsShipped, {0, 1}, 2},
      {"typed AB", other, "AB", kAsShipped, {0, 0}, 0},
      {"the same text, matchCase off", other, "AB", MatchRule{true, false}, {0, 1}, 2},
      {"nothing matches", other, "z", kAsShipped, {0, 0}, 0},
  };
  // One object serves every case in turn, so each case starts from what the last one left and
  // their order matters: the fourth changes only the catalogue, the seventh only the rule.
  KeptMatches kept;
  for (const MatchCase& c : cases) {
    commandCatalog = c.catalog;
    const KeptMatches& matches = registryMatches(kept, TableFilter{c.typed, c.rule, true, 0});
    EXPECT_EQ(matches.sfShown, c.sfShown) << c.what;
    EXPECT_EQ(matches.sf.lines, c.lines) << c.what;
  }
  // The catalogue is a global, so it is emptied for whatever test runs next in this process.
  commandCatalog = CommandCatalog{};
}

}  // namespace
