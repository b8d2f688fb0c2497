// The web build's one plugin module, linked in with the game rather than loaded from a file:
// the handle its loader hands out and the path that handle stands for. The runner's linked
// loader sets them; module_path_linked.cpp answers GetModuleFileNameA from them.
#pragma once

#include <string>

namespace sim {

// Where the linked module "lies", for its quorvel.ini beside it; empty: not loaded.
void setLinkedModule(void* handle, const std::string& path);

}  // namespace sim
