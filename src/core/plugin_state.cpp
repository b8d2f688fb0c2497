// The plugin's globals and its one SAMPFUNCS object.
#include "core/plugin_state.h"

namespace {
SAMPFUNCS sampfuncsObject;  // lives in the module's static storage, so unloading frees nothing
}  // namespace

PluginState pluginState{&sampfuncsObject, false, false, 0, false, nullptr};
