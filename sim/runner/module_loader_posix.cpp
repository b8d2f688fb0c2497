// dlopen-based module loading. dlopen runs no DllMain, so the loader calls it as Windows would.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <stdexcept>

#include "runner/module_loader.h"

namespace sim {
namespace {

constexpr std::uint32_t kProcessAttach = 1;
constexpr std::uint32_t kProcessDetach = 0;

using EntryPoint = int (*)(void* instance, std::uint32_t reason, void* reserved);

}  // namespace

LoadedModule loadModule(const std::string& path) {
  // A name without a slash would be looked up on the library path: it is a file here.
  const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr)
    throw std::runtime_error("cannot load the plugin: " + std::string(dlerror()));
  LoadedModule module{handle, nullptr};
  try {
    module.entry = moduleSymbol(module, "DllMain");
  } catch (...) {
    dlclose(handle);
    throw;
  }
  reinterpret_cast<EntryPoint>(module.entry)(handle, kProcessAttach, nullptr);
  return module;
}

void* moduleSymbol(const LoadedModule& module, const char* name) {
  void* symbol = dlsym(module.handle, name);
  if (symbol == nullptr) throw std::runtime_error(std::string("the plugin exports no ") + name);
  return symbol;
}

void unloadModule(LoadedModule& module) {
  if (module.handle == nullptr) return;
  if (module.entry != nullptr)
    reinterpret_cast<EntryPoint>(module.entry)(module.handle, kProcessDetach, nullptr);
  dlclose(module.handle);
  module = LoadedModule{};
}

std::string executableDirectory() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return ".";
  const std::string exe(path, static_cast<std::size_t>(length));
  const auto slash = exe.rfind('/');
  return slash == std::string::npos ? "." : exe.substr(0, slash);
}

}  // namespace sim
