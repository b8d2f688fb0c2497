// The catalogue's build: one pass over the host's registry, each command's group found by one
// lookup.
#include "catalog/catalog.h"

#include <algorithm>
#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/plugin_handles.h"
#include "host/samp_memory.h"

namespace {

// A column widens to a text's width plus the margin, and only when that is strictly wider.
void widen(float& width, const std::string& text) {
  const float candidate = pluginHandles.font->DrawLength(text, false) + kColumnMargin;
  if (candidate > width) width = candidate;
}

std::string scriptKey(const std::string& threadName) {
  return threadName + kScriptSuffix;
}

// Group index by name, beside each ordered list, so that grouping stays linear. Kept only while
// one build runs: the panel reads the ordered lists.
using GroupLookup = std::unordered_map<std::string, std::size_t>;

struct BuildLookups {
  GroupLookup sf;
  GroupLookup cleo;
};

// The group of that name, appended (and counted and measured by `measured`) on its first command:
// one lookup per command.
CommandGroup& groupFor(std::vector<CommandGroup>& groups, GroupLookup& lookup,
                       const std::string& name, std::int32_t& groupCount, float& width,
                       const std::string& measured) {
  const auto [entry, added] = lookup.try_emplace(name, groups.size());
  if (!added) return groups[entry->second];
  ++groupCount;
  widen(width, measured);
  const std::string header = name.substr(0, kShownNameLimit);
  return groups.emplace_back(CommandGroup{name, {}, pluginHandles.font->DrawLength(header, false)});
}

void addCommand(CommandGroup& group, std::int32_t& commandCount, float& width,
                const std::string& commandName) {
  std::string& row = group.rows.emplace_back();
  row.reserve(commandName.size() + 1);
  row.push_back(' ');
  row.append(commandName);
  widen(width, commandName);
  ++commandCount;
}

void addSfCommand(BuildLookups& lookups, const std::string& pluginName,
                  const std::string& commandName) {
  CommandCatalog& c = commandCatalog;
  CommandGroup& group =
      groupFor(c.sfGroups, lookups.sf, pluginName, c.sfGroupCount, c.sfWidth, pluginName);
  addCommand(group, c.sfCommandCount, c.sfWidth, commandName);
}

void addCleoCommand(BuildLookups& lookups, const std::string& threadName,
                    const std::string& commandName) {
  CommandCatalog& c = commandCatalog;
  // Measured without the suffix the title shows.
  CommandGroup& group = groupFor(c.cleoGroups, lookups.cleo, scriptKey(threadName),
                                 c.cleoGroupCount, c.cleoWidth, threadName);
  addCommand(group, c.cleoCommandCount, c.cleoWidth, commandName);
}

}  // namespace

void buildCatalog() {
  CommandCatalog& c = commandCatalog;
  if (++c.build == 0) ++c.build;  // past 2^32 builds: 0 stays "none"
  BuildLookups lookups;
  // The list is ours: leaving this scope destroys each element through the host's destructor.
  const std::list<stCommandInfo> commands = pluginHandles.sampfuncs->getChatCommands();
  for (const stCommandInfo& command : commands) {
    if (command.owner == nullptr) continue;  // an owner we cannot ask for its name
    if (command.ownerKind == kScriptOwner) {
      const std::string threadName = static_cast<CScriptThread*>(command.owner)->GetThreadName();
      addCleoCommand(lookups, threadName, command.name);
    } else if (command.ownerKind == kPluginOwner) {
      const std::string pluginName = static_cast<SFPluginInfo*>(command.owner)->getPluginName();
      addSfCommand(lookups, pluginName, command.name);
    }
  }
}

void prepareCatalog() {
  CommandCatalog& c = commandCatalog;
  stFontInfo* font = pluginHandles.font;
  SFSAMP* samp = pluginHandles.sampfuncs->getSAMP();
  // The main loop prepares only with a font and the input record; without them nothing is read.
  const stInputInfo* input = samp != nullptr ? samp->getInput() : nullptr;
  if (font == nullptr || input == nullptr) return;
  c.sampWidth = font->DrawLength(kSampTitleMeasure, false);
  c.sfWidth = font->DrawLength(kSfTitleMeasure, false);
  c.cleoWidth = font->DrawLength(kCleoTitleMeasure, false);
  c.sampTitleLength = font->DrawLength(kSampTitle, false);
  c.sfTitleLength = font->DrawLength(kSfTitle, false);
  c.cleoTitleLength = font->DrawLength(kCleoTitle, false);

  for (std::uint32_t i = 0; i < samp::commandCount(input); ++i) {
    widen(c.sampWidth, std::string(samp::commandName(input, i)));
  }

  buildCatalog();

  const auto sampRows = static_cast<std::int32_t>(samp::commandCount(input));
  c.tableRows = std::max({0, sampRows, c.sfGroupCount + c.sfCommandCount,
                          c.cleoGroupCount + c.cleoCommandCount}) +
                2;
}
