// A restart: the plugin's state reset after a session that filled every kept part (the settings
// of a quorvel.ini, the catalogue, a key held down, the SA-MP rows, the recall lines, the credits,
// the registry's matches and a console line still pending) starts the plugin exactly as the
// module's first load did. This executable holds this one test, so its first session meets the
// plugin as the module's static storage left it: the first load, not an earlier reset.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/plugin_state.h"
#include "game/game.h"
#include "game/records.h"
#include "game/registry.h"
#include "game/windows.h"
#include "host/windows_codes.h"
#include "sampfuncs/trace_host.h"

extern "C" int DllMain(void* instance, std::uint32_t reason, void* reserved);

namespace quorvel::test {
namespace {

constexpr std::uint32_t kProcessAttach = 1;
constexpr std::uint32_t kFrameMs = 16;
constexpr int kFramesToReady = 130;  // past the two seconds before the catalogue
constexpr int kKeyA = 0x41;

// What a session shows of the plugin: its trace, the console, the keys that read as down and
// the catalogue's build (what the kept matches compare with).
struct Observed {
  std::string trace;
  std::vector<std::string> console;
  std::vector<int> keysDown;
  std::uint32_t catalogueBuild = 0;
};

void frame() {
  sim::Game& g = sim::game();
  ++sim::traceHost().frame;
  g.clockMs += kFrameMs;
  if (g.mainLoop != nullptr) g.mainLoop();
  if (g.present != nullptr) g.present(nullptr, nullptr, nullptr, nullptr);
}

// One session on a fresh host from the entry point on: start, the catalogue, then the command
// panel typed into with the cursor on its first row, and the recall panel.
Observed session(const std::string& iniFile = {}) {
  sim::resetHost();
  std::ostringstream trace;
  sim::traceHost().trace.attach(&trace);
  sim::game().settingsFile = iniFile;
  sim::setChatAnchor(200);
  sim::setCommands({"help", "pm"});
  sim::setRecalls({"hello", "hi there"});
  sim::setRegistry({{"tp", 2, true, "Teleports"}, {"car", 1, true, "spawner"}});
  DllMain(nullptr, kProcessAttach, nullptr);
  for (int i = 0; i < kFramesToReady; ++i)
    frame();
  sim::setInputOpen(true);
  sim::game().cursor = {60, 262};
  for (const char* typed : {"/", "/he", "h", ""}) {
    sim::setInputText(typed);
    frame();
  }
  Observed seen{trace.str(), sim::game().console, {}, pluginState.catalog.build};
  for (int vk = 0; vk < 256; ++vk) {
    if (isKeyDown(vk)) seen.keysDown.push_back(vk);
  }
  sim::traceHost().trace.attach(nullptr);
  return seen;
}

// A quorvel.ini whose every line tells: other colours and web site, and a line the plugin names.
std::string playersFile() {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / "quorvel-restart-test.ini";
  std::ofstream(path) << "[overlay]\naccent = FF00FF00\nentryText = FFFF0000\nwebsite = other\n"
                         "matchesOnly = on\nunknownKey = 1\n";
  return path.string();
}

TEST(PluginRestart, StartsAsTheFirstLoadAfterASessionThatKeptEveryPart) {
  const Observed firstLoad = session();
  ASSERT_FALSE(firstLoad.trace.empty());

  // A session of another quorvel.ini (the web page's restart, applying new settings) that fills
  // every part of the state, and leaves it so.
  resetPluginState();
  const std::string ini = playersFile();
  session(ini);
  sim::sendWindowMessage(false, kWmKeyDown, kKeyA, 0);
  frame();
  logSettingsLine("a line still pending");
  std::remove(ini.c_str());
  ASSERT_TRUE(pluginState.lifecycle.ready);
  ASSERT_FALSE(pluginState.sampRows.fields.empty());
  ASSERT_FALSE(pluginState.recallLines.fields.empty());
  ASSERT_TRUE(pluginState.credits.composed);
  ASSERT_NE(pluginState.matches.build, 0U);
  ASSERT_EQ(pluginState.credits.website, "other");
  ASSERT_FALSE(pendingSettingsLines.empty());
  ASSERT_TRUE(isKeyDown(kKeyA));

  resetPluginState();
  // Parts a stale copy of which no trace would show: the kept texts check what they were made
  // from, and the start makes a new font. They are as the first load had them all the same.
  EXPECT_TRUE(pluginState.sampRows.fields.empty());
  EXPECT_TRUE(pluginState.recallLines.fields.empty());
  EXPECT_FALSE(pluginState.credits.composed);
  EXPECT_EQ(pluginState.matches.build, 0U);
  EXPECT_TRUE(pluginState.matches.typed.empty());
  EXPECT_EQ(pluginState.catalog.build, 0U);
  EXPECT_EQ(pluginState.handles.font, nullptr);
  EXPECT_EQ(pluginState.handles.module, nullptr);
  EXPECT_EQ(pluginState.handles.sampfuncs, &sampfuncsObject);

  const Observed restarted = session();
  EXPECT_EQ(restarted.trace, firstLoad.trace);
  EXPECT_EQ(restarted.console, firstLoad.console);
  EXPECT_EQ(restarted.keysDown, firstLoad.keysDown);
  EXPECT_EQ(restarted.catalogueBuild, firstLoad.catalogueBuild);
}

}  // namespace
}  // namespace quorvel::test
