// Key and mouse state from the game window's messages: onWindowMessage records transitions as
// they arrive, and the frame hook settles them, one per key per frame, with updateKeyStates.
#pragma once

#include <array>
#include <cstdint>

#include "host/sampfuncs.h"

// One byte per virtual key: bits 0-4 pendingCount (transitions not yet settled, modulo 32),
// bit 5 settledDown; bits 6 and 7 are spare. A key reads as down when settledDown differs from
// the lowest bit of pendingCount: each pending transition flips the state.
struct KeyStateTable {
  std::array<std::uint8_t, 256> entries;  // indexed by virtual-key code
  bool resetSinceUpdate;                  // set by resetKeyStates, cleared by updateKeyStates
  // Some entry may have a pending transition: set by recordKeyTransition, worked out again by
  // updateKeyStates, which skips its loop while this is clear.
  bool anyPending;
};

// The plugin's key table: part of the plugin's state (core/plugin_state.h), reached here.
extern KeyStateTable& keyStateTable;

constexpr std::uint8_t kPendingCountMask = 0x1F;
constexpr std::uint8_t kSettledDownBit = 0x20;

bool onWindowMessage(HostWindow window, std::uint32_t message, std::uintptr_t wParam,
                     std::intptr_t lParam);
bool isKeyDown(int vk);  // false while the console is open
bool isKeyUp(int vk);
void recordKeyTransition(bool down, int vk, HostWindow window);
void resetKeyStates();
void updateKeyStates();
