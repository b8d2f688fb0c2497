// The Windows virtual-key codes of the physical keys, by their USB HID keyboard usage (the
// position on the keyboard, as SDL's scancodes name it; a US layout's codes), and the lParam
// of a key message. Used by the live window; free of SDL so that any window can use it.
#pragma once

#include <cstdint>

namespace sim {

constexpr int kVkBack = 0x08;
constexpr int kVkReturn = 0x0D;
constexpr int kVkShift = 0x10;
constexpr int kVkControl = 0x11;
constexpr int kVkMenu = 0x12;  // Alt
constexpr int kVkEscape = 0x1B;
constexpr int kVkEnd = 0x23;
constexpr int kVkHome = 0x24;
constexpr int kVkLeft = 0x25;
constexpr int kVkUp = 0x26;
constexpr int kVkRight = 0x27;
constexpr int kVkDown = 0x28;
constexpr int kVkDelete = 0x2E;
constexpr int kVkF1 = 0x70;
constexpr int kVkF6 = 0x75;
constexpr int kVkF10 = 0x79;
constexpr int kVkF12 = 0x7B;

// 0 for a usage that has no virtual key.
int virtualKeyOfUsage(int usage);

// WM_KEYDOWN, WM_KEYUP, or their WM_SYS forms: while Alt is held, and for Alt and F10 themselves.
std::uint32_t keyMessage(int vk, bool down, bool altHeld);

// One key message's lParam: a repeat count of 1, the context bit while Alt is held, the
// previous-state bit for an auto-repeat and a release, the transition bit for a release.
std::int32_t keyLParam(bool down, bool repeat, bool altHeld);

}  // namespace sim
