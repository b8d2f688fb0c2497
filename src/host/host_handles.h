// The host objects the plugin keeps: the one SAMPFUNCS object, the one font and the module's own
// handle. The entry point keeps the handle, the main loop creates the font; the main loop, the
// frame hook, the catalogue, the panels, the key tracker and the settings' console lines reach the
// host through these.
#pragma once

#include "host/sampfuncs.h"

struct HostHandles {
  SAMPFUNCS* sampfuncs;  // made at static initialisation, never freed
  stFontInfo* font;      // created once the plugin starts; null before
  void* module;          // the handle the entry point got: where quorvel.ini is looked for
};

extern HostHandles hostHandles;
