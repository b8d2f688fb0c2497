// dlopen-based module loading.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <stdexcept>

#include "runner/module_loader.h"

namespace sim {

LoadedModule loadModule(const std::string& path) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr)
    throw std::runtime_error("cannot load the plugin: " + std::string(dlerror()));
  return LoadedModule{handle};
}

void* moduleSymbol(const LoadedModule& module, const char* name) {
  void* symbol = dlsym(module.handle, name);
  if (symbol == nullptr) throw std::runtime_error(std::string("the plugin exports no ") + name);
  return symbol;
}

void unloadModule(LoadedModule& module) {
  if (module.handle != nullptr) dlclose(module.handle);
  module.handle = nullptr;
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
