// The handles the plugin holds: its one SAMPFUNCS object, its one font and its own module. The
// entry point keeps the module, the main loop creates the font; the main loop, the frame hook,
// the catalogue, the panels, the key tracker and the settings' console lines reach the host
// through them. Part of the plugin's state (core/plugin_state.h), reached here by its name.
#pragma once

#include "host/sampfuncs.h"

// The plugin's one SAMPFUNCS object, in the module's static storage: unloading frees nothing.
extern SAMPFUNCS sampfuncsObject;

struct PluginHandles {
  SAMPFUNCS* sampfuncs = &sampfuncsObject;  // never changes
  stFontInfo* font = nullptr;               // created once the plugin starts; null before
  void* module = nullptr;  // the handle the entry point got: where quorvel.ini is looked for
};

extern PluginHandles& pluginHandles;
