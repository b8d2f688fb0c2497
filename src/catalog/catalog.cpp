// The catalogue's build: one pass over the host's registry, groups found through the lookups.
#include "catalog/catalog.h"

#include <algorithm>
#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/host_handles.h"
#include "host/samp_memory.h"

CommandCatalog commandCatalog{};

namespace {

// A column widens to a text's width plus the margin, and only when that is strictly wider.
void widen(float& width, const std::string& text) {
  const float candidate = hostHandles.font->DrawLength(text, false) + kColumnMargin;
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

// Appends a group unless one of that name exists; true when it was appended.
bool ensureGroup(std::vector<CommandGroup>& groups, GroupLookup& lookup, const std::string& name) {
  const auto [entry, added] = lookup.try_emplace(name, groups.size());
  if (added) groups.push_back(CommandGroup{name, {}});
  return added;
}

CommandGroup* findGroup(std::vector<CommandGroup>& groups, const GroupLookup& lookup,
                        const std::string& name) {
  const auto entry = lookup.find(name);
  return entry != lookup.end() ? &groups[entry->second] : nullptr;
}

void ensureSfGroup(BuildLookups& lookups, const std::string& pluginName) {
  CommandCatalog& c = commandCatalog;
  if (!ensureGroup(c.sfGroups, lookups.sf, pluginName)) return;
  ++c.sfGroupCount;
  widen(c.sfWidth, pluginName);
}

void addSfCommand(const BuildLookups& lookups, const std::string& pluginName,
                  const std::string& commandName) {
  CommandCatalog& c = commandCatalog;
  CommandGroup* group = findGroup(c.sfGroups, lookups.sf, pluginName);
  if (group == nullptr) return;
  group->commands.push_back(commandName);
  widen(c.sfWidth, commandName);
  ++c.sfCommandCount;
}

void ensureCleoGroup(BuildLookups& lookups, const std::string& threadName) {
  CommandCatalog& c = commandCatalog;
  if (!ensureGroup(c.cleoGroups, lookups.cleo, scriptKey(threadName))) return;
  ++c.cleoGroupCount;
  widen(c.cleoWidth, threadName);  // measured without the suffix the title shows
}

void addCleoCommand(const BuildLookups& lookups, const std::string& threadName,
                    const std::string& commandName) {
  CommandCatalog& c = commandCatalog;
  CommandGroup* group = findGroup(c.cleoGroups, lookups.cleo, scriptKey(threadName));
  if (group == nullptr) return;
  group->commands.push_back(commandName);
  widen(c.cleoWidth, commandName);
  ++c.cleoCommandCount;
}

}  // namespace

void buildCatalog() {
  BuildLookups lookups;
  // The list is ours: leaving this scope destroys each element through the host's destructor.
  const std::list<stCommandInfo> commands = hostHandles.sampfuncs->getChatCommands();
  for (const stCommandInfo& command : commands) {
    if (command.owner == nullptr) continue;  // an owner we cannot ask for its name
    if (command.ownerKind == kScriptOwner) {
      const std::string threadName = static_cast<CScriptThread*>(command.owner)->GetThreadName();
      ensureCleoGroup(lookups, threadName);
      addCleoCommand(lookups, threadName, command.name);
    } else if (command.ownerKind == kPluginOwner) {
      const std::string pluginName = static_cast<SFPluginInfo*>(command.owner)->getPluginName();
      ensureSfGroup(lookups, pluginName);
      addSfCommand(lookups, pluginName, command.name);
    }
  }
}

void prepareCatalog() {
  CommandCatalog& c = commandCatalog;
  stFontInfo* font = hostHandles.font;
  SFSAMP* samp = hostHandles.sampfuncs->getSAMP();
  // The main loop prepares only with a font and the input record; without them nothing is read.
  if (font == nullptr || samp == nullptr || samp->getInput() == nullptr) return;
  c.sampWidth = font->DrawLength(kSampTitleMeasure, false);
  c.sfWidth = font->DrawLength(kSfTitleMeasure, false);
  c.cleoWidth = font->DrawLength(kCleoTitleMeasure, false);

  const stInputInfo* input = hostHandles.sampfuncs->getSAMP()->getInput();
  for (std::uint32_t i = 0; i < samp::commandCount(input); ++i) {
    widen(c.sampWidth, std::string(samp::commandName(input, i)));
  }

  buildCatalog();

  const auto sampRows =
      static_cast<std::int32_t>(samp::commandCount(hostHandles.sampfuncs->getSAMP()->getInput()));
  c.tableRows = std::max({0, sampRows, c.sfGroupCount + c.sfCommandCount,
                          c.cleoGroupCount + c.cleoCommandCount}) +
                2;
}
