// Where the plugin is in its life: waiting, refused, started, ready. The main loop's own part of
// the plugin's state (plugin_state.h); everyone else asks pluginReady() (main_loop.h).
#pragma once

#include <cstdint>

struct Lifecycle {
  bool started;             // hooks registered and the font created
  bool unsupported;         // the host's version was refused; idle for good
  std::uint32_t startTick;  // GetTickCount() at the start; 0 again once the catalogue is prepared
  bool ready;               // the catalogue is complete: the panels may be drawn
};
