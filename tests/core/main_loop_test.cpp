// Start-up: waiting for the host, the version gate, the greeting, the hooks, and the delay
// before the catalogue is prepared.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalog/catalog.h"
#include "core/main_loop.h"
#include "core/messages.h"
#include "core/plugin_state.h"
#include "game/registry.h"
#include "host/plugin_handles.h"
#include "support/case_name.h"
#include "support/plugin_fixture.h"

namespace quorvel::test {
namespace {

using MainLoop = PluginTest;

// Each missing object gets three ticks of its own, so a start let through by the game alone would
// show in the trace.
TEST_F(MainLoop, WaitsSilentlyForTheGameAndTheSampClient) {
  sim::setGamePresent(false);
  for (int i = 0; i < 3; ++i)
    pluginMainLoop();
  sim::setGamePresent(true);
  sim::game().sampInitialized = false;
  for (int i = 0; i < 3; ++i)
    pluginMainLoop();
  EXPECT_TRUE(trace().lines.empty());
  EXPECT_FALSE(pluginState.lifecycle.started);

  // The clock stands still throughout this test, so the start tick can be compared with it
  // directly at the end.
  sim::game().sampInitialized = true;
  pluginMainLoop();
  // The order counts as well as the names: the greeting comes last, after both callbacks and the
  // font, all within one tick.
  EXPECT_EQ(trace().callNames(),
            (std::vector<std::string>{"registerWndProcCallback", "registerD3DCallback",
                                      "CreateNewFont", "LogConsole"}));
  EXPECT_TRUE(pluginState.lifecycle.started);
  EXPECT_NE(pluginHandles.font, nullptr);
  EXPECT_EQ(pluginState.lifecycle.startTick, sim::game().clockMs);
}

struct VersionCase {
  std::uint32_t version;
  bool accepted;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of its
// type.
void PrintTo(const VersionCase& c, std::ostream* out) {
  *out << "version " << c.version << (c.accepted ? " accepted" : " refused");
}

class VersionGate : public PluginTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionGate, GreetsOnceAndRefusesOldHostsForGood) {
  sim::game().sfVersion = GetParam().version;
  // The ticks fall 0, 1000, 2000, 3000 and 4000 ms after the start. The delay needs more than 2000
  // ms, so the fourth tick is the first that can make an accepted host ready, and the fifth would
  // show a repeated greeting.
  for (int i = 0; i < 5; ++i) {
    pluginMainLoop();
    sim::game().clockMs += 1000;
  }
  const std::vector<std::string> expected = GetParam().accepted
                                                ? std::vector<std::string>{kGreeting}
                                                : std::vector<std::string>{kGreeting, kRefusal};
  EXPECT_EQ(sim::game().console, expected);
  EXPECT_EQ(pluginState.lifecycle.unsupported, !GetParam().accepted);
  EXPECT_EQ(pluginState.lifecycle.ready, GetParam().accepted);
  // Two console lines and nothing more: a refused host gets neither callbacks nor a font.
  if (!GetParam().accepted) {
    EXPECT_EQ(trace().callNames(), (std::vector<std::string>{"LogConsole", "LogConsole"}));
  }
}

// The largest version would be -1 if read as a signed number and fall below 17, so that row holds
// the comparison to unsigned.
const VersionCase kVersions[] = {
    {0, false},           // no version at all
    {16, false},          // just below the gate
    {17, true},           // the oldest host accepted
    {18, true},           // a newer one
    {0xFFFFFFFFU, true},  // the largest version
};

INSTANTIATE_TEST_SUITE_P(Versions, VersionGate, ::testing::ValuesIn(kVersions), PrintedCaseName());

struct DelayCase {
  const char* name;
  std::uint32_t startTick;  // GetTickCount() when the plugin starts
  std::uint32_t elapsedMs;  // time until the next main-loop tick
  bool prepares;
};

void PrintTo(const DelayCase& c, std::ostream* out) {
  *out << c.name;
}

// The clock's reading alone decides nothing: 500 + 1999 reads 2499 and still waits. From
// 0xFFFFFF00 the 32-bit counter wraps after 256 ms, so 2001 ms later it reads 1745, less than the
// start tick, yet the unsigned difference is 2001.
const DelayCase kDelays[] = {
    {"exactly 2000 ms waits", 100000, 2000, false},
    {"2001 ms prepares", 100000, 2001, true},
    {"a start tick below 2000 still waits", 500, 1999, false},
    {"across the wrap, 2000 ms waits", 0xFFFFFF00U, 2000, false},
    {"across the wrap, 2001 ms prepares", 0xFFFFFF00U, 2001, true},
    {"a start tick of 0 waits", 0, 2000, false},
    {"a start tick of 0 still prepares", 0, 2001, true},
    {"a tick at the counter's top", 0xFFFFFFFFU, 2001, true},
};

class PrepareDelay : public PluginTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(PrepareDelay, PreparesInTheFirstTickMoreThan2000MsAfterTheStart) {
  sim::game().clockMs = GetParam().startTick;
  // One command in the registry makes the preparation visible as a count of 1.
  sim::setRegistry({{"cmd", kPluginOwner, true, "P"}});
  pluginMainLoop();
  ASSERT_TRUE(pluginState.lifecycle.started);
  ASSERT_EQ(pluginState.lifecycle.startTick, GetParam().startTick);

  sim::game().clockMs += GetParam().elapsedMs;
  pluginMainLoop();
  EXPECT_EQ(pluginState.lifecycle.ready, GetParam().prepares);
  EXPECT_EQ(commandCatalog.sfCommandCount, GetParam().prepares ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Delays, PrepareDelay, ::testing::ValuesIn(kDelays), PrintedCaseName());

TEST_F(MainLoop, PreparesTheCatalogueOnceAndThenDoesNothing) {
  sim::setRegistry({{"cmd", kPluginOwner, true, "P"}});
  pluginMainLoop();
  sim::game().clockMs += 2001;
  pluginMainLoop();
  ASSERT_TRUE(pluginState.lifecycle.ready);
  // With the start tick back at 0, the later clock readings all lie more than 2000 ms past it, so
  // the delay alone would not hold back a second preparation.
  EXPECT_EQ(pluginState.lifecycle.startTick, 0U);
  clearTrace();

  for (int i = 0; i < 10; ++i) {
    sim::game().clockMs += 5000;
    pluginMainLoop();
  }
  EXPECT_EQ(commandCatalog.sfCommandCount, 1);
  // A catalogue built again from the same registry could still count one command; the number of
  // records constructed tells the two apart.
  EXPECT_EQ(sim::game().commandInfosConstructed, 1);
  EXPECT_TRUE(trace().lines.empty());
}

}  // namespace
}  // namespace quorvel::test
