// The key tracker.
//
// Settling advances settledDown by one transition per frame. A key pressed and released between
// frames N and N+1, as (pendingCount, settledDown):
//   messages      (2, up)    two flips: reads up, the state after the last transition
//   update N+1    (1, down)  settled down for this frame
//   update N+2    (0, up)    settled up
// The reading never lags the messages; the settled state trails them, one step per frame.
#include "input/key_state.h"

#include "host/plugin_handles.h"
#include "host/samp_memory.h"
#include "host/windows_api.h"
#include "host/windows_codes.h"

namespace {

bool inTable(int vk) {
  return vk >= 0 && vk < static_cast<int>(keyStateTable.entries.size());
}

bool consoleOpen() {
  return pluginHandles.sampfuncs->isConsoleOpened();
}

}  // namespace

bool isKeyDown(int vk) {
  if (!inTable(vk) || consoleOpen()) return false;
  const std::uint8_t entry = keyStateTable.entries[static_cast<std::size_t>(vk)];
  const bool settledDown = (entry & kSettledDownBit) != 0;
  const bool oddPending = (entry & 1U) != 0;
  return settledDown != oddPending;
}

bool isKeyUp(int vk) {
  return !isKeyDown(vk);
}

void recordKeyTransition(bool down, int vk, HostWindow window) {
  if (!inTable(vk)) return;
  if (down ? isKeyDown(vk) : isKeyUp(vk)) return;  // auto-repeat adds nothing
  if (consoleOpen()) return;
  if (GetForegroundWindow() != window) return;
  if (samp::gameBlocksKeyInput()) return;
  std::uint8_t& entry = keyStateTable.entries[static_cast<std::size_t>(vk)];
  const auto pending = static_cast<std::uint8_t>((entry + 1U) & kPendingCountMask);
  entry = static_cast<std::uint8_t>((entry & ~kPendingCountMask) | pending);
  keyStateTable.anyPending = true;
}

void resetKeyStates() {
  if (keyStateTable.resetSinceUpdate) return;
  keyStateTable.resetSinceUpdate = true;
  for (std::uint8_t& entry : keyStateTable.entries) {
    entry = static_cast<std::uint8_t>(entry & ~(kPendingCountMask | kSettledDownBit));
  }
  keyStateTable.anyPending = false;
}

void updateKeyStates() {
  keyStateTable.resetSinceUpdate = false;
  if (!keyStateTable.anyPending) return;  // most frames: nothing typed or clicked since the last
  // Branch-free, so that the 256 entries go in a few vector steps.
  unsigned stillPending = 0;
  for (std::uint8_t& entry : keyStateTable.entries) {
    const auto step = static_cast<std::uint8_t>((entry & kPendingCountMask) != 0 ? 1U : 0U);
    // A pending key flips settledDown and counts one down (count >= 1: no borrow); others stay.
    entry = static_cast<std::uint8_t>((entry ^ (step * kSettledDownBit)) - step);
    stillPending |= entry & kPendingCountMask;
  }
  keyStateTable.anyPending = stillPending != 0;
}

bool onWindowMessage(HostWindow window, std::uint32_t message, std::uintptr_t wParam,
                     std::intptr_t /*lParam*/) {
  switch (message) {
    case kWmKeyDown:
    case kWmSysKeyDown:
    case kWmKeyUp:
    case kWmSysKeyUp:
      // Windows sends no virtual key above 255; the table has no room for one.
      if (wParam <= static_cast<std::uintptr_t>(kVkLast)) {
        const bool down = message == kWmKeyDown || message == kWmSysKeyDown;
        recordKeyTransition(down, static_cast<int>(wParam), window);
      }
      break;
    case kWmLButtonDown:
    case kWmLButtonUp:
      recordKeyTransition(message == kWmLButtonDown, kVkLButton, window);
      break;
    case kWmRButtonDown:
    case kWmRButtonUp:
      recordKeyTransition(message == kWmRButtonDown, kVkRButton, window);
      break;
    case kWmMButtonDown:
    case kWmMButtonUp:
      recordKeyTransition(message == kWmMButtonDown, kVkMButton, window);
      break;
    case kWmKillFocus:
      keyStateTable.resetSinceUpdate = false;  // losing the focus always clears the table
      resetKeyStates();
      break;
    default:
      break;
  }
  return true;
}
