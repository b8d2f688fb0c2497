// Loading the plugin module as the game's loader would, on this platform.
#pragma once

#include <string>

namespace sim {

struct LoadedModule {
  void* handle = nullptr;
};

// Throw std::runtime_error naming the path or the symbol.
LoadedModule loadModule(const std::string& path);
void* moduleSymbol(const LoadedModule& module, const char* name);
void unloadModule(LoadedModule& module);

// The directory of the running executable, where the plugin module lies beside it.
std::string executableDirectory();

}  // namespace sim
