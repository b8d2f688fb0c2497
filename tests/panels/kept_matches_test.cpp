// The registry columns' kept matches follow the typed text and the catalogue: matched again when
// either changes, and only then.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalog/catalog.h"
#include "panels/kept_matches.h"

namespace {

CommandCatalog catalogOf(std::vector<CommandGroup> sf, std::uint32_t build) {
  CommandCatalog catalog{};
  catalog.sfGroups = std::move(sf);
  catalog.build = build;
  return catalog;
}

struct MatchCase {
  const char* what;
  CommandCatalog catalog;
  const char* typed;
  std::vector<int> sfShown;
  int lines;
};

TEST(KeptMatches, FollowTheTypedTextAndTheCatalogue) {
  const CommandCatalog first = catalogOf({{"P", {" ab", " abc", " x"}}, {"Q", {" y"}}}, 7);
  const CommandCatalog other = catalogOf({{"P", {" x"}}, {"Q", {" ab", " y"}}}, 8);
  const MatchCase cases[] = {
      {"typed ab", first, "ab", {2, 0}, 3},
      {"the same again", first, "ab", {2, 0}, 3},
      {"typed abc", first, "abc", {1, 0}, 2},
      {"another build, the same text", other, "abc", {0, 0}, 0},
      {"typed ab there", other, "ab", {0, 1}, 2},
      {"nothing matches", other, "z", {0, 0}, 0},
  };
  keptMatches = KeptMatches{};
  for (const MatchCase& c : cases) {
    commandCatalog = c.catalog;
    const KeptMatches& kept = registryMatches(TableFilter{c.typed, true, 0});
    EXPECT_EQ(kept.sfShown, c.sfShown) << c.what;
    EXPECT_EQ(kept.sf.lines, c.lines) << c.what;
  }
  commandCatalog = CommandCatalog{};
}

}  // namespace
