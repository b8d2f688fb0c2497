// The player's input in a Direct3D live run: Win32's key, character and mouse messages played
// through the game window (live/game_window.h), as the SDL live window plays SDL's events, so
// that both send the same messages to the plugin's hook and the same lines to the trace. Called
// by the session's live loop (d3d_session.cpp).
#pragma once

#include <windows.h>

#include "live/game_window.h"

namespace sim::d3d {

// A queued message of the player's (keys, characters, the mouse), which the live loop keeps for
// playInput instead of dispatching.
bool isPlayerInput(UINT message);
// One of them, or a focus change the window procedure saw (WM_SETFOCUS, WM_KILLFOCUS: Windows
// already sent it through the host to the hook), to the game window, which sends its message
// to the plugin's hook and then edits the input line.
void playInput(GameWindow& model, const MSG& message);

}  // namespace sim::d3d
