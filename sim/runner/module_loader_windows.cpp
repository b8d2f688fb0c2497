// LoadLibrary-based module loading, as SAMPFUNCS loads a plugin in the game: Windows runs the
// module's DllMain at load and unload; then the plugin's clock and window imports are pointed at
// the simulated host.
#include <windows.h>

#include <stdexcept>

#include "game/plugin_imports.h"
#include "game/windows_error.h"
#include "runner/module_loader.h"

namespace sim {
namespace {

HMODULE handleOf(const LoadedModule& module) {
  return static_cast<HMODULE>(module.handle);
}

}  // namespace

LoadedModule loadModule(const std::string& path) {
  std::string windowsPath = path;
  for (char& c : windowsPath) {
    if (c == '/') c = '\\';
  }
  // A full path, so that the named file is taken from the working directory and never searched
  // for; the module's own imports are looked for beside it first.
  char full[MAX_PATH];
  const DWORD length = GetFullPathNameA(windowsPath.c_str(), sizeof full, full, nullptr);
  if (length == 0 || length >= sizeof full) {
    throw std::runtime_error("cannot load the plugin: " + path + ": " +
                             windowsError(GetLastError()));
  }
  HMODULE handle = LoadLibraryExA(full, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (handle == nullptr) {
    throw std::runtime_error("cannot load the plugin: " + path + ": " +
                             windowsError(GetLastError()));
  }
  LoadedModule module{handle, nullptr};
  if (GetProcAddress(handle, "DllMain") == nullptr) {
    FreeLibrary(handle);
    throw std::runtime_error("the plugin exports no DllMain");
  }
  if (bindPluginImports(handle) < 0) {
    FreeLibrary(handle);
    throw std::runtime_error("cannot point the plugin's imports at the host: " + path);
  }
  return module;
}

void* moduleSymbol(const LoadedModule& module, const char* name) {
  void* symbol = reinterpret_cast<void*>(GetProcAddress(handleOf(module), name));
  if (symbol == nullptr) throw std::runtime_error(std::string("the plugin exports no ") + name);
  return symbol;
}

void unloadModule(LoadedModule& module) {
  if (module.handle != nullptr) FreeLibrary(handleOf(module));
  module = LoadedModule{};
}

std::string executableDirectory() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  if (length == 0 || length >= sizeof path) return ".";
  const std::string exe(path, length);
  const auto separator = exe.find_last_of("\\/");
  return separator == std::string::npos ? "." : exe.substr(0, separator);
}

}  // namespace sim
