// A loaded module's full path, as GetModuleFileNameA gives it, one file per way modules are
// loaded: from a dlopen handle (module_path_posix.cpp), or the one module linked in with the
// game in the web build (module_path_linked.cpp). Called by the Windows calls of the game.
#pragma once

#include <string>

namespace sim {

// Null: the executable. Empty when the module is not known.
std::string modulePath(void* module);

}  // namespace sim
