// A module's path from its dlopen handle.
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "game/module_path.h"

namespace sim {

std::string modulePath(void* module) {
  char path[PATH_MAX];
  if (module == nullptr) {  // as on Windows: the executable
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
  }
  link_map* map = nullptr;
  if (dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr || map->l_name == nullptr)
    return {};
  // Windows gives the full path; dlopen keeps the name as it was asked for.
  return realpath(map->l_name, path) != nullptr ? std::string(path) : std::string(map->l_name);
}

}  // namespace sim
