// The live window's input as the plugin and the host see it: messages through the plugin's
// hook and into the trace, the input line into the records, the buttons the host reports.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "game/game.h"
#include "game/windows.h"
#include "host/windows_codes.h"
#include "live/game_window.h"
#include "runner/run.h"
#include "runner/scenario.h"
#include "support/scenario_run.h"
#include "support/trace.h"

namespace sim {
namespace {

using quorvel::test::parseTrace;

// A plugin loaded in a host whose steps have run: the hooks are registered.
class GameWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    options_.pluginPath = quorvel::test::pluginPath();
    options_.trace = &trace_;
    session_ = std::make_unique<Session>(scenario_, options_);
    session_->playSteps();
    // The records are read after the steps have run, so window_ starts from the state the scenario
    // leaves.
    window_ = gameWindowFromHost();
  }
  void TearDown() override { session_->finish(); }

  quorvel::test::Trace messages() const {
    // Parses the trace written so far afresh on each call; dropping the other calls lets the tests
    // count and index messages alone.
    quorvel::test::Trace all = parseTrace(trace_.str());
    quorvel::test::Trace only;
    only.lines = all.calls("WindowMessage");
    return only;
  }

  // The empty step gives the host one frame, hence "frame":1 in the expected messages; "old" is
  // the recall line that the Enter test finds behind its own.
  Scenario scenario_ = readScenario(R"({"samp": {"recalls": ["old"]}, "steps": [{}]})");
  RunOptions options_;
  // Declared before session_, so it outlives the session, whose options point to it.
  std::ostringstream trace_;
  std::unique_ptr<Session> session_;
  GameWindow window_;
};

// Four events leave three messages, since text sends none. lParam 1 is a repeat count of one;
// -1073741823 is 0xC0000001, which adds bits 30 and 31 for a key that was down and is released;
// 536870913 is 0x20000001, where bit 29 tells that Alt is held, so F1 arrives as a system key.
TEST_F(GameWindowTest, KeysReachTheHookAsKeyMessagesThenTheInputLine) {
  keyEvent(window_, 'T', true, false, false);
  textEvent(window_, "t");
  keyEvent(window_, 'T', false, false, false);
  keyEvent(window_, kVkF1, true, false, true);
  EXPECT_EQ(
      messages().lines,
      (std::vector<nlohmann::json>{
          nlohmann::json::parse(
              R"({"frame":1,"call":"WindowMessage","msg":256,"wParam":84,"lParam":1})"),
          nlohmann::json::parse(
              R"({"frame":1,"call":"WindowMessage","msg":257,"wParam":84,"lParam":-1073741823})"),
          nlohmann::json::parse(
              R"({"frame":1,"call":"WindowMessage","msg":260,"wParam":112,"lParam":536870913})"),
      }));
  const GameWindow records = gameWindowFromHost();
  EXPECT_TRUE(records.line.open);
  // T opened the line, and the "t" that came with that key press is not typed into it.
  EXPECT_EQ(game().editBox.text, "");
}

TEST_F(GameWindowTest, TheLineFollowsTheTextThePluginSets) {
  keyEvent(window_, kVkF6, true, false, false);
  textEvent(window_, "/he");
  EXPECT_EQ(game().editBox.text, "/he");
  game().editBox.text = "/speedo";  // as the plugin's set-text leaves it
  // Typing appends to what the edit box holds now, not to the "/he" typed earlier.
  textEvent(window_, " 1");
  EXPECT_EQ(game().editBox.text, "/speedo 1");
}

TEST_F(GameWindowTest, EnterSendsIntoTheChatAndTheRecordsRecallHistory) {
  keyEvent(window_, kVkF6, true, false, false);
  textEvent(window_, "hi all");
  keyEvent(window_, kVkReturn, true, false, false);
  EXPECT_EQ(window_.sent, (std::vector<std::string>{"hi all"}));
  const GameWindow records = gameWindowFromHost();
  EXPECT_FALSE(records.line.open);
  EXPECT_EQ(records.line.recalls, (std::vector<std::string>{"hi all", "old"}));
}

TEST_F(GameWindowTest, AClickWithinOneFrameIsPressedForThatFrame) {
  mouseButton(window_, MouseButton::Right, true, 300, 200, false, false);
  mouseButton(window_, MouseButton::Right, false, 300, 200, false, false);
  // Still pressed after the release, so a reader that looks once per frame does not miss the
  // click; frameShown ends it.
  EXPECT_TRUE(game().rightPressed);
  EXPECT_EQ(game().cursor.x, 300);
  frameShown(window_);
  EXPECT_FALSE(game().rightPressed);
  mouseButton(window_, MouseButton::Left, true, 10, 20, true, false);
  frameShown(window_);
  EXPECT_TRUE(game().leftPressed);  // held across frames until released
  mouseButton(window_, MouseButton::Left, false, 10, 20, false, true);
  // A frame has been shown since this press, so the release counts at once.
  EXPECT_FALSE(game().leftPressed);
  const auto lines = messages().lines;
  ASSERT_EQ(lines.size(), 4U);
  const std::uint32_t expected[][2] = {{kWmRButtonDown, 0x0002},  // MK_RBUTTON
                                       {kWmRButtonUp, 0},
                                       {kWmLButtonDown, 0x0005},  // MK_LBUTTON | MK_SHIFT
                                       {kWmLButtonUp, 0x0008}};   // MK_CONTROL
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i]["msg"], expected[i][0]) << i;
    EXPECT_EQ(lines[i]["wParam"], expected[i][1]) << i;
  }
  // The y position is in the high 16 bits and x in the low ones: 200 * 65536 + 300 = 13107500.
  EXPECT_EQ(lines[0]["lParam"], 200 << 16 | 300);
}

TEST_F(GameWindowTest, LosingTheFocusSendsKillFocusAndTheForegroundFollows) {
  focusEvent(window_, false);
  EXPECT_FALSE(game().foreground);
  focusEvent(window_, true);
  EXPECT_TRUE(game().foreground);
  const auto lines = messages().lines;
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_EQ(lines[0]["msg"], kWmKillFocus);
}

// What reached the hook and the real window's procedure, in place of the plugin's and Windows'.
struct Reached {
  std::vector<std::uint32_t> hook;
  std::vector<std::uint32_t> window;
};
// Global because the two recorders are passed as plain function pointers and can carry no target
// of their own; the test empties it before use.
Reached reached;

bool recordHook(HostWindow window, std::uint32_t msg, std::uintptr_t, std::intptr_t) {
  // The added bit marks messages from the other window: a key-down, 0x100, from there is listed as
  // 0x10100.
  reached.hook.push_back(window == kOtherWindow ? msg | 0x10000U : msg);
  return true;
}

void recordWindow(std::uint32_t msg, std::uintptr_t, std::intptr_t) {
  reached.window.push_back(msg);
}

TEST_F(GameWindowTest, ARealWindowTakesTheGameWindowsMessagesAndTheHookTheOthers) {
  const WndProcCallback plugin = game().wndProc;
  game().wndProc = &recordHook;
  reached = {};
  keyEvent(window_, 'T', true, false, false);
  // From here the game window's messages go to recordWindow, while the other window's still go to
  // the hook.
  game().sendToWindow = &recordWindow;
  keyEvent(window_, 'T', false, false, false);
  sendWindowMessage(true, kWmKeyDown, 'A', 0);
  focusSent(window_, false);  // Windows sent it already: the trace only
  // Both pointers are put back before the ASSERT below, which could leave the test early, so
  // TearDown finishes the session with the plugin's own hook.
  game().sendToWindow = nullptr;
  game().wndProc = plugin;
  EXPECT_EQ(reached.hook, (std::vector<std::uint32_t>{kWmKeyDown, kWmKeyDown | 0x10000U}));
  EXPECT_EQ(reached.window, (std::vector<std::uint32_t>{kWmKeyUp}));
  const auto lines = messages().lines;
  ASSERT_EQ(lines.size(), 3U);
  EXPECT_EQ(lines[2]["msg"], kWmKillFocus);
  EXPECT_FALSE(game().foreground);
}

}  // namespace
}  // namespace sim
