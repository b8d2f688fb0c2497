// The module's exports: the entry point the loader calls, and a read-only probe of the key table
// for the simulated host's traces.
#include <cstdint>

#include "core/main_loop.h"
#include "core/plugin_state.h"
#include "input/key_state.h"

#if defined(_WIN32)
#define PLUGIN_EXPORT __declspec(dllexport)
#define ENTRY_CALL __stdcall
#else
#define PLUGIN_EXPORT __attribute__((visibility("default")))
#define ENTRY_CALL
#endif

namespace {
constexpr std::uint32_t kProcessAttach = 1;
}  // namespace

extern "C" PLUGIN_EXPORT int ENTRY_CALL DllMain(void* instance, std::uint32_t reason,
                                                void* /*reserved*/) {
  if (reason == kProcessAttach) pluginState.sampfuncs->initPlugin(pluginMainLoop, instance);
  return 1;
}

extern "C" PLUGIN_EXPORT bool quorvelKeyDown(int vk) {
  return isKeyDown(vk);
}
