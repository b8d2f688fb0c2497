// The game's windows as Windows reports them: the handles the game hands out (never
// dereferenced) and the one with the focus. The Windows calls the plugin makes read these
// (windows_calls_posix.cpp natively, plugin_imports_windows.cpp on Windows); the runner sends its
// messages from them.
#pragma once

#include <cstdint>

#include "game/game.h"

namespace sim {

inline HostWindow const kGameWindow = reinterpret_cast<HostWindow>(std::uintptr_t{0x10010});
inline HostWindow const kOtherWindow = reinterpret_cast<HostWindow>(std::uintptr_t{0x20020});

// The focus on a real game window, when there is one (the Direct3D mode), is that window's.
inline HostWindow foregroundWindow() {
  if (!game().foreground) return kOtherWindow;
  return game().window != nullptr ? game().window : kGameWindow;
}

}  // namespace sim
