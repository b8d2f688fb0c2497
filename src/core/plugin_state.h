// The plugin's own globals, from library load to unload. Written by the main loop; the frame
// hook reads `ready`, and the catalogue and panels use `sampfuncs` and `font`.
#pragma once

#include <cstdint>

#include "core/sampfuncs.h"

struct PluginState {
  SAMPFUNCS* sampfuncs;     // the one host object, made at static initialisation, never freed
  bool started;             // hooks registered and the font created
  bool unsupported;         // the host's version was refused; idle for good
  std::uint32_t startTick;  // GetTickCount() at the start; 0 again once the catalogue is prepared
  bool ready;               // the catalogue is complete: the panels may be drawn
  stFontInfo* font;         // the one font, for every measurement and every text
};

extern PluginState pluginState;
