// Loading a module only to ask its version: the host is fresh and no trace is attached, so the
// entry point's registration leaves nothing behind.
#include "runner/plugin_version.h"

#include <string.h>
#include <stdexcept>

#include "runner/module_loader.h"
#include "sampfuncs/trace_host.h"

namespace sim {
namespace {

using VersionExport = const char* (*)();
constexpr std::size_t kVersionMax = 64;  // a longer text is no version of ours

}  // namespace

std::string pluginVersion(const std::string& path) {
  resetHost();
  LoadedModule plugin = loadModule(path);
  std::string version;
  try {
    const auto query = reinterpret_cast<VersionExport>(moduleSymbol(plugin, "quorvelVersion"));
    const char* text = query();
    if (text == nullptr || strnlen(text, kVersionMax + 1) > kVersionMax)
      throw std::runtime_error("the plugin reports no readable version");
    version = text;
  } catch (...) {
    unloadModule(plugin);
    throw;
  }
  unloadModule(plugin);
  return version;
}

}  // namespace sim
