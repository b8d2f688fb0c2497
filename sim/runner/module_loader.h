// Loading the plugin module as the game's loader would, on this platform: loading runs the
// module's entry point for process attach, unloading runs it for process detach.
#pragma once

#include <string>

namespace sim {

struct LoadedModule {
  void* handle = nullptr;
  void* entry = nullptr;  // the entry point, where the runner calls it itself (POSIX)
};

// Throw std::runtime_error naming the path or the symbol.
LoadedModule loadModule(const std::string& path);
void* moduleSymbol(const LoadedModule& module, const char* name);
void unloadModule(LoadedModule& module);

// The directory of the running executable, where the plugin module lies beside it.
std::string executableDirectory();

}  // namespace sim
