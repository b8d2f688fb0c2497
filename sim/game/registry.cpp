// The registry, and the host objects it hands out: command infos (counted, so that tests can see
// the plugin release every one) and the owners whose names the plugin asks for.
#include "game/registry.h"

#include <utility>

namespace sim {

void setRegistry(std::vector<RegistryEntry> entries) {
  Game& g = game();
  g.registry = std::move(entries);
  g.owners.clear();
  for (const RegistryEntry& entry : g.registry) {
    if (entry.hasOwner) g.owners.push_back(Owner{entry.owner});
  }
}

std::list<stCommandInfo> registeredCommands() {
  Game& g = game();
  std::list<stCommandInfo> commands;
  auto owner = g.owners.begin();
  for (const RegistryEntry& entry : g.registry) {
    void* ownerObject = entry.hasOwner ? &*owner++ : nullptr;
    commands.emplace_back(entry.command, entry.ownerKind, ownerObject);
  }
  return commands;
}

}  // namespace sim

stCommandInfo::stCommandInfo(std::string commandName, std::int32_t kind, void* ownerObject)
    : name(std::move(commandName)), ownerKind(kind), owner(ownerObject) {
  ++sim::game().commandInfosConstructed;
}

stCommandInfo::stCommandInfo(const stCommandInfo& other)
    : name(other.name), ownerKind(other.ownerKind), owner(other.owner) {
  ++sim::game().commandInfosConstructed;
}

stCommandInfo::~stCommandInfo() {
  ++sim::game().commandInfosDestroyed;
}

std::string CScriptThread::GetThreadName() {
  return reinterpret_cast<sim::Owner*>(this)->name;
}
std::string SFPluginInfo::getPluginName() {
  return reinterpret_cast<sim::Owner*>(this)->name;
}
