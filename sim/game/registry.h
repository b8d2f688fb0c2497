// The SAMPFUNCS command registry of the game: the entries, their owner objects and the command
// list handed to the plugin. The stCommandInfo and owner members live in registry.cpp, as the
// host library defines them; the front ends' getChatCommands hand out registeredCommands().
#pragma once

#include <list>
#include <vector>

#include "game/game.h"

namespace sim {

// Sets the registry and rebuilds the owner objects from it.
SIM_API void setRegistry(std::vector<RegistryEntry> entries);

// A fresh list of the registry's commands, each owner pointing at its owner object.
std::list<stCommandInfo> registeredCommands();

}  // namespace sim
