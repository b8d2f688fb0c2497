// The web build's loader: the plugin's sources are linked into the one WebAssembly module with
// the game, so "loading" calls its entry point for process attach and "unloading" for process
// detach. Its state lives as long as the module; loading and unloading put it back as a fresh
// load would have it (the plugin's own reset), so that a reload starts the plugin anew.
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "game/linked_module.h"
#include "runner/module_loader.h"

// The plugin's, linked in beside the simulator, which sees no header of it but src/host's.
extern "C" int DllMain(void* instance, std::uint32_t reason, void* reserved);
extern "C" bool quorvelKeyDown(int vk);
void resetPluginState();

namespace sim {
namespace {

constexpr std::uint32_t kProcessAttach = 1;
constexpr std::uint32_t kProcessDetach = 0;

// The module's handle, as Windows would give its base; never dereferenced.
void* const kHandle = reinterpret_cast<void*>(std::uintptr_t{0x10000000});

}  // namespace

LoadedModule loadModule(const std::string& path) {
  resetPluginState();
  setLinkedModule(kHandle, path);
  LoadedModule module{kHandle, reinterpret_cast<void*>(&DllMain)};
  DllMain(kHandle, kProcessAttach, nullptr);
  return module;
}

void* moduleSymbol(const LoadedModule& /*module*/, const char* name) {
  if (std::strcmp(name, "quorvelKeyDown") == 0) return reinterpret_cast<void*>(&quorvelKeyDown);
  if (std::strcmp(name, "DllMain") == 0) return reinterpret_cast<void*>(&DllMain);
  throw std::runtime_error(std::string("the plugin exports no ") + name);
}

void unloadModule(LoadedModule& module) {
  if (module.handle == nullptr) return;
  DllMain(module.handle, kProcessDetach, nullptr);
  resetPluginState();
  setLinkedModule(nullptr, {});
  module = LoadedModule{};
}

std::string executableDirectory() {
  return "/";
}

}  // namespace sim
