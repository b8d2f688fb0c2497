// The module's entry point: on process attach it keeps the module's handle and hands the main
// loop to the host.
#include <cstdint>

#include "core/main_loop.h"
#include "core/module_exports.h"
#include "host/plugin_handles.h"

namespace {
constexpr std::uint32_t kProcessAttach = 1;
}  // namespace

extern "C" PLUGIN_EXPORT int ENTRY_CALL DllMain(void* instance, std::uint32_t reason,
                                                void* /*reserved*/) {
  if (reason == kProcessAttach) {
    pluginHandles.module = instance;
    pluginHandles.sampfuncs->initPlugin(pluginMainLoop, instance);
  }
  return 1;
}
