// What the typed text matches in the catalogue's registry columns, kept across frames: with
// matchesOnly, the commands of each group that the table shows, and each column's lines and
// commands. The command panel asks for it every frame; it is worked out again (through the one
// match, shows()) only when the typed text or the catalogue changed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "panels/shown_lines.h"

struct KeptMatches {
  std::string typed;             // the text after the slash they were matched with
  MatchRule rule{false, false};  // and the rule
  std::uint32_t build = 0;       // the catalogue's build they were matched in; 0: none yet
  std::vector<int> sfShown;      // per group of sfGroups, its commands shown
  std::vector<int> cleoShown;    // per group of cleoGroups
  ColumnCount sf{0, 0};          // the column's lines (headers included) and commands shown
  ColumnCount cleo{0, 0};
};

// The registry columns' matches for `filter`, a filter with matchesOnly: `kept` (the plugin
// state's) as it is, or matched again when the typed text differs from its `typed`, the match
// rule from its `rule` or the catalogue is of another build than its `build`.
const KeptMatches& registryMatches(KeptMatches& kept, const TableFilter& filter);
