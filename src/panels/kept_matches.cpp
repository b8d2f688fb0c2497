// The kept matches of the registry columns.
#include "panels/kept_matches.h"

namespace {

// Each group's commands shown, and the column's count: each group with one, its header and them.
ColumnCount matchGroups(const std::vector<CommandGroup>& groups, const TableFilter& filter,
                        std::vector<int>& shown) {
  shown.assign(groups.size(), 0);
  ColumnCount count{0, 0};
  for (std::size_t g = 0; g < groups.size(); ++g) {
    int matching = 0;
    for (const std::string& row : groups[g].rows)
      matching += shows(filter, rowCommand(row)) ? 1 : 0;
    shown[g] = matching;
    if (matching == 0) continue;
    count.lines += 1 + matching;
    count.commands += matching;
  }
  return count;
}

}  // namespace

const KeptMatches& registryMatches(KeptMatches& kept, const TableFilter& filter) {
  const CommandCatalog& catalog = commandCatalog;
  if (kept.build == catalog.build && kept.typed == filter.typed && kept.rule == filter.rule)
    return kept;
  kept.typed.assign(filter.typed);
  kept.rule = filter.rule;
  kept.build = catalog.build;
  kept.sf = matchGroups(catalog.sfGroups, filter, kept.sfShown);
  kept.cleo = matchGroups(catalog.cleoGroups, filter, kept.cleoShown);
  return kept;
}
