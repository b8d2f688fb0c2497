// Settling: the settled state follows the recorded transitions one step per frame.
#include <vector>

#include <gtest/gtest.h>

#include "game/windows.h"
#include "game/windows_input.h"
#include "host/windows_codes.h"
#include "input/key_state.h"
#include "sampfuncs/trace_host.h"
#include "support/plugin_fixture.h"

namespace quorvel::test {
namespace {

// Works the key table by direct calls, without a scenario, and looks at both the packed entry and
// what isKeyDown makes of it. Recording a transition raises an entry's pending count; each update
// takes one off and flips the settled bit, while isKeyDown answers for the state once all pending
// ones are through. Resets and a lost focus clear this shared table.
constexpr int kVk = kVkA;

struct Entry {
  int pending;
  bool settledDown;
  bool operator==(const Entry& other) const {
    return pending == other.pending && settledDown == other.settledDown;
  }
};

// GoogleTest prints vector elements through this, so a mismatch shows "(2, down)" rather than raw
// bytes.
std::ostream& operator<<(std::ostream& out, const Entry& e) {
  return out << "(" << e.pending << ", " << (e.settledDown ? "down" : "up") << ")";
}

// Bits outside the two masks are dropped here; the spare-bit test therefore compares the raw
// entry.
Entry entry() {
  const auto bits = keyStateTable.entries[kVk];
  return {bits & kPendingCountMask, (bits & kSettledDownBit) != 0};
}

using KeySettle = PluginTest;

TEST_F(KeySettle, OneTransitionSettlesPerUpdate) {
  // press, release, press between two frames: three pending, read as down throughout
  recordKeyTransition(true, kVk, sim::kGameWindow);
  recordKeyTransition(false, kVk, sim::kGameWindow);
  recordKeyTransition(true, kVk, sim::kGameWindow);
  std::vector<Entry> seen{entry()};
  std::vector<bool> down{isKeyDown(kVk)};
  for (int frame = 0; frame < 4; ++frame) {
    updateKeyStates();
    seen.push_back(entry());
    down.push_back(isKeyDown(kVk));
  }
  // The fourth update finds nothing pending and must leave the settled state alone.
  EXPECT_EQ(seen, (std::vector<Entry>{{3, false}, {2, true}, {1, false}, {0, true}, {0, true}}));
  // An odd count over "up" and an even count over "down" both read as down.
  EXPECT_EQ(down, (std::vector<bool>{true, true, true, true, true}));
}

TEST_F(KeySettle, AResetClearsOncePerUpdateUnlessTheFocusIsLost) {
  recordKeyTransition(true, kVk, sim::kGameWindow);
  resetKeyStates();
  EXPECT_TRUE(keyStateTable.resetSinceUpdate);
  // Recorded after the first reset, this press shows whether the second one clears.
  recordKeyTransition(true, kVk, sim::kGameWindow);
  resetKeyStates();  // a second reset before the update does nothing
  EXPECT_TRUE(isKeyDown(kVk));

  onWindowMessage(sim::kGameWindow, kWmKillFocus, 0, 0);  // always clears
  EXPECT_FALSE(isKeyDown(kVk));
  updateKeyStates();
  EXPECT_FALSE(keyStateTable.resetSinceUpdate);
}

TEST_F(KeySettle, SpareBitsAreLeftAlone) {
  keyStateTable.entries[kVk] = 0xC0;
  recordKeyTransition(true, kVk, sim::kGameWindow);
  updateKeyStates();
  // Comparing the whole entry also proves that the pending count is back to zero.
  EXPECT_EQ(keyStateTable.entries[kVk], 0xC0 | kSettledDownBit);
  onWindowMessage(sim::kGameWindow, kWmKillFocus, 0, 0);
  EXPECT_EQ(keyStateTable.entries[kVk], 0xC0);
}

TEST_F(KeySettle, EveryHandledMessageReturnsTrue) {
  // Those it acts on, and others it lets pass.
  const std::uint32_t messages[] = {
      kWmNull,        kWmKillFocus,     kWmKeyDown,   kWmKeyUp,         kWmSysKeyDown, kWmSysKeyUp,
      kWmLButtonDown, kWmLButtonDblClk, kWmRButtonUp, kWmMButtonDblClk, kWmUser,       0xFFFFFFFFU,
  };
  for (const std::uint32_t message : messages) {
    EXPECT_TRUE(onWindowMessage(sim::kGameWindow, message, kVk, 0)) << message;
  }
}

}  // namespace
}  // namespace quorvel::test
