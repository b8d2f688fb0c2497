// The Windows codes the simulator's windows and tests send beyond the plugin's own
// (host/windows_codes.h): the keyboard's virtual keys, a key message's lParam bits, a mouse
// message's modifier flags, and messages the plugin has no name for. With Windows' values; the
// live and Direct3D windows, the input line and the tests name them.
#pragma once

#include <cstdint>

#include "host/windows_codes.h"

constexpr std::uint32_t kWmNull = 0x0000;
constexpr std::uint32_t kWmUser = 0x0400;  // the first message a window defines for itself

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
constexpr int kVkA = 0x41;  // a letter's key is its capital's code
constexpr int kVkB = 0x42;
constexpr int kVkC = 0x43;
constexpr int kVkQ = 0x51;
constexpr int kVkT = 0x54;
constexpr int kVkNumpad1 = 0x61;
constexpr int kVkF1 = 0x70;
constexpr int kVkF6 = 0x75;
constexpr int kVkF10 = 0x79;
constexpr int kVkF12 = 0x7B;
constexpr int kVkF13 = 0x7C;

// A key message's lParam, above its repeat count.
constexpr std::uint32_t kKeyContextBit = 1U << 29;     // Alt is held
constexpr std::uint32_t kKeyPreviousBit = 1U << 30;    // the key was down before
constexpr std::uint32_t kKeyTransitionBit = 1U << 31;  // the key is being let go

// A mouse message's wParam: the buttons and modifier keys held.
constexpr std::uint32_t kMkLButton = 0x0001;
constexpr std::uint32_t kMkRButton = 0x0002;
constexpr std::uint32_t kMkShift = 0x0004;
constexpr std::uint32_t kMkControl = 0x0008;
constexpr std::uint32_t kMkMButton = 0x0010;
