// The key tracker through the host: window messages in, the keys that read as down out.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/windows_input.h"
#include "host/windows_codes.h"
#include "support/case_name.h"
#include "support/scenario_run.h"

namespace quorvel::test {
namespace {

// One window message of a step, as a scenario writes it.
std::string message(std::uint32_t msg) {
  return R"({"msg": )" + std::to_string(msg) + "}";
}
// The key is 64 bits wide so that values beyond the table reach the scenario text uncut.
std::string message(std::uint32_t msg, std::uint64_t key) {
  return R"({"msg": )" + std::to_string(msg) + R"(, "wParam": )" + std::to_string(key) + "}";
}
std::string down(std::uint64_t key) {
  return message(kWmKeyDown, key);
}
std::string up(std::uint64_t key) {
  return message(kWmKeyUp, key);
}
// Drops the closing brace and appends one more member, so the argument must be a finished object
// ending in "}": {"msg": 256, "wParam": 65} becomes {"msg": 256, "wParam": 65, "window": "other"}.
std::string fromOtherWindow(const std::string& sent) {
  return sent.substr(0, sent.size() - 1) + R"(, "window": "other"})";
}

// 32 alternating transitions, starting with a release of the held key.
std::vector<std::string> thirtyTwoTransitions() {
  std::vector<std::string> messages;
  // Presses and releases must alternate, since a repeated press or release adds no transition. The
  // last one, i = 31, is odd and so a press, which leaves the key held as it was before.
  for (int i = 0; i < 32; ++i)
    messages.push_back(i % 2 == 0 ? up(kVkA) : down(kVkA));
  return messages;
}

// One frame of a case: the settings to change, the messages to send, and the keys the probe must
// then list. keysDown is compared in order, lowest virtual key first, whatever order the messages
// came in.
struct KeyFrame {
  std::string set;  // members of the step's "set", without the braces; none when empty
  std::vector<std::string> messages;
  std::vector<int> keysDown;
};

// The frames of a case share one run, so held keys and settings carry over: a console opened in
// one frame stays open until a later frame sets it to false.
struct KeyCase {
  const char* name;
  std::vector<KeyFrame> frames;
};

// GoogleTest picks this up to print the parameter, so a failure shows the case's name instead of
// the bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << c.name;
}

constexpr std::uint64_t kAboveTheTable = 0x100 + kVkA;  // would read as A if cut to a byte
// As a signed 32-bit number this is -1, which would slip past a check against the upper bound
// alone.
constexpr std::uint64_t kWidest = 0xFFFFFFFFU;

// A case per name; its frames one per line.
const KeyCase kCases[] = {
    {"auto-repeat adds nothing",
     {
         {"", {down(kVkA)}, {kVkA}},
         {"", {down(kVkA), down(kVkA)}, {kVkA}},
         {"", {up(kVkA)}, {}},
         {"", {up(kVkA)}, {}},
     }},
    {"system keys and the three mouse buttons; double-clicks do nothing",
     {
         {"",
          {message(kWmSysKeyDown, kVkMenu), message(kWmLButtonDown), message(kWmRButtonDown),
           message(kWmMButtonDown)},
          {kVkLButton, kVkRButton, kVkMButton, kVkMenu}},
         {"",
          {message(kWmSysKeyUp, kVkMenu), message(kWmLButtonUp), message(kWmRButtonUp),
           message(kWmMButtonUp)},
          {}},
         {"",
          {message(kWmLButtonDblClk), message(kWmRButtonDblClk), message(kWmMButtonDblClk)},
          {}},
     }},
    {"console open: keys read up and nothing is recorded; a held key reads down again after",
     {
         {"", {down(kVkA)}, {kVkA}},
         {R"("console": true)", {}, {}},
         {"", {up(kVkA), down(kVkB)}, {}},
         {R"("console": false)", {}, {kVkA}},
         {"", {down(kVkA)}, {kVkA}},
         {"", {up(kVkA)}, {}},
     }},
    {"messages while another window is in front, or from another window, are dropped",
     {
         {R"("foreground": false)", {down(kVkA)}, {}},
         {R"("foreground": true)", {fromOtherWindow(down(kVkA))}, {}},
         {"", {down(kVkA)}, {kVkA}},
     }},
    {"messages while the game byte holds 0x90 are dropped",
     {
         {R"("gameByte": 144)", {down(kVkA)}, {}},
         {R"("gameByte": 145)", {down(kVkA)}, {kVkA}},
     }},
    {"losing the focus clears the table at once, also right after another reset",
     {
         {"", {down(kVkA)}, {kVkA}},
         {"", {message(kWmKillFocus), down(kVkB), message(kWmKillFocus)}, {}},
         {"", {down(kVkA)}, {kVkA}},
     }},
    {"with the menu open the table is cleared every frame",
     {
         {"", {down(kVkA)}, {kVkA}},
         {R"("menu": true)", {down(kVkB)}, {}},
         {R"("menu": false)", {}, {}},
         {"", {down(kVkA)}, {kVkA}},
     }},
    {"with a dialog open the table is cleared every frame",
     {
         {R"("dialogOpen": true)", {down(kVkA)}, {}},
         {R"("dialogOpen": false)", {down(kVkA)}, {kVkA}},
     }},
    {"32 transitions between frames wrap the pending count and leave the reading",
     {
         {"", {down(kVkA)}, {kVkA}},
         {"", thirtyTwoTransitions(), {kVkA}},
         {"", {}, {kVkA}},
     }},
    {"a press and release between frames reads up",
     {
         {"", {down(kVkA), up(kVkA)}, {}},
         {"", {}, {}},
     }},
    {"virtual keys above 255 are ignored",
     {
         {"", {down(kAboveTheTable), down(kWidest)}, {}},
         {"", {up(kAboveTheTable)}, {}},
     }},
};

class KeyTracker : public ::testing::TestWithParam<KeyCase> {};

// Turns the case into scenario text with one step per frame, runs it once, and compares the key
// probe of each step with that frame's list.
TEST_P(KeyTracker, KeysReadAsTheMessagesLeaveThem) {
  std::string steps;
  for (const KeyFrame& frame : GetParam().frames) {
    std::string members;
    // Each optional member brings its own trailing comma. That keeps the JSON valid because
    // "probe" always follows as the last member, as in {"set": {"console": true}, "probe":
    // ["keys"]}.
    if (!frame.set.empty()) members += R"("set": {)" + frame.set + "}, ";
    if (!frame.messages.empty()) {
      members += R"("messages": [)";
      for (std::size_t i = 0; i < frame.messages.size(); ++i)
        members += (i > 0 ? ", " : "") + frame.messages[i];
      members += "], ";
    }
    // The separator goes before every step but the first, as a comma after the last one would
    // break the array.
    steps += std::string(steps.empty() ? "" : ",\n") + "{" + members + R"("probe": ["keys"]})";
  }
  // The plugin starts in frame 1; the catalogue is not ready for these frames, and the key table
  // is kept all the same.
  const ScenarioRun run = runScenarioText(R"({"steps": [{"repeat": 1}, )" + steps + "]}");
  const std::vector<json> probes = run.trace.calls("KeysDown");
  // This has to stop the test on a mismatch: the loop below indexes the case's frames by probe
  // number and would run past their end if there were more probes.
  ASSERT_EQ(probes.size(), GetParam().frames.size());
  for (std::size_t i = 0; i < probes.size(); ++i) {
    // The leading repeat step takes frame 1, so probe 0 belongs to frame 2, hence i + 2 in the
    // message.
    EXPECT_EQ(probes[i].at("keys"), json(GetParam().frames[i].keysDown)) << "frame " << i + 2;
  }
}

// Each row of kCases becomes a test of its own with its own scenario text, so a new case needs
// only a new row there.
INSTANTIATE_TEST_SUITE_P(Cases, KeyTracker, ::testing::ValuesIn(kCases), PrintedCaseName());

}  // namespace
}  // namespace quorvel::test
