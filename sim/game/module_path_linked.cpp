// The path of the module linked in with the game, and of the page's executable.
#include <string>

#include "game/linked_module.h"
#include "game/module_path.h"

namespace sim {
namespace {

constexpr char kExecutable[] = "/gta_sa.exe";  // what the game's process would name

void* linkedHandle = nullptr;
std::string& linkedPath() {
  static std::string path;
  return path;
}

}  // namespace

void setLinkedModule(void* handle, const std::string& path) {
  linkedHandle = handle;
  linkedPath() = path;
}

std::string modulePath(void* module) {
  if (module == nullptr) return kExecutable;
  return module == linkedHandle ? linkedPath() : std::string();
}

}  // namespace sim
