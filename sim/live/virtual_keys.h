// The Windows virtual-key codes of the physical keys, by their USB HID keyboard usage (the
// position on the keyboard, as SDL's scancodes name it; a US layout's codes), and the message and
// lParam of a key event. Used by the game window and the SDL window; free of SDL so that any
// window can use it.
#pragma once

#include <cstdint>

#include "game/windows_input.h"

namespace sim {

// 0 for a usage that has no virtual key.
int virtualKeyOfUsage(int usage);

// WM_KEYDOWN, WM_KEYUP, or their WM_SYS forms: while Alt is held, and for Alt and F10 themselves.
std::uint32_t keyMessage(int vk, bool down, bool altHeld);

// One key message's lParam: a repeat count of 1, the context bit while Alt is held, the
// previous-state bit for an auto-repeat and a release, the transition bit for a release.
std::int32_t keyLParam(bool down, bool repeat, bool altHeld);

}  // namespace sim
