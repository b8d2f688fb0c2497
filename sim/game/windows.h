// The game's windows as Windows reports them: the handles the game hands out (never
// dereferenced), the one with the focus, and the one way a message reaches the plugin's hook.
// The Windows calls the plugin makes read these (windows_calls_posix.cpp natively,
// plugin_imports_windows.cpp on Windows); the runner's steps and the game window send through it.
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

// A message to the plugin's hook. From the game window it goes through the real window's
// procedure when there is one (the Direct3D mode: the host's subclass hands it to the hook
// first), else straight to the hook, as the host would; from another window, straight to the
// hook with that window's handle, as no procedure of the game's sees it.
inline void sendWindowMessage(bool fromOtherWindow, std::uint32_t msg, std::uintptr_t wParam,
                              std::intptr_t lParam) {
  Game& g = game();
  if (!fromOtherWindow && g.sendToWindow != nullptr) {
    g.sendToWindow(msg, wParam, lParam);
    return;
  }
  if (g.wndProc != nullptr)
    g.wndProc(fromOtherWindow ? kOtherWindow : kGameWindow, msg, wParam, lParam);
}

}  // namespace sim
