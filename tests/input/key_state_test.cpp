// The key tracker through the host: window messages in, the keys that read as down out.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/windows_codes.h"
#include "support/scenario_run.h"

namespace quorvel::test {
namespace {

// Messages: 256 KEYDOWN, 257 KEYUP, 260 SYSKEYDOWN, 261 SYSKEYUP, 8 KILLFOCUS; 513/514 left,
// 516/517 right, 519/520 middle button down/up; 515, 518, 521 double-clicks. Key 65 is A, 66 B.
struct KeyFrame {
  const char* step;  // members of the frame's step, without the braces
  std::vector<int> keysDown;
};

struct KeyCase {
  const char* name;
  std::vector<KeyFrame> frames;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << c.name;
}

const std::string kDownA = R"({"msg": 256, "wParam": 65})";
const std::string kUpA = R"({"msg": 257, "wParam": 65})";

// clang-format off
const KeyCase kCases[] = {
    {"auto-repeat adds nothing", {
        {R"("messages": [{"msg": 256, "wParam": 65}])", {65}},
        {R"("messages": [{"msg": 256, "wParam": 65}, {"msg": 256, "wParam": 65}])", {65}},
        {R"("messages": [{"msg": 257, "wParam": 65}])", {}},
        {R"("messages": [{"msg": 257, "wParam": 65}])", {}}}},
    {"system keys and the three mouse buttons; double-clicks do nothing", {
        {R"("messages": [{"msg": 260, "wParam": 18}, {"msg": 513}, {"msg": 516}, {"msg": 519}])", {kVkLButton, kVkRButton, kVkMButton, 18}},
        {R"("messages": [{"msg": 261, "wParam": 18}, {"msg": 514}, {"msg": 517}, {"msg": 520}])", {}},
        {R"("messages": [{"msg": 515}, {"msg": 518}, {"msg": 521}])", {}}}},
    {"console open: keys read up and nothing is recorded; a held key reads down again after", {
        {R"("messages": [{"msg": 256, "wParam": 65}])", {65}},
        {R"("set": {"console": true})", {}},
        {R"("messages": [{"msg": 257, "wParam": 65}, {"msg": 256, "wParam": 66}])", {}},
        {R"("set": {"console": false})", {65}},
        {R"("messages": [{"msg": 256, "wParam": 65}])", {65}},
        {R"("messages": [{"msg": 257, "wParam": 65}])", {}}}},
    {"messages while another window is in front, or from another window, are dropped", {
        {R"("set": {"foreground": false}, "messages": [{"msg": 256, "wParam": 65}])", {}},
        {R"("set": {"foreground": true}, "messages": [{"msg": 256, "wParam": 65, "window": "other"}])", {}},
        {R"("messages": [{"msg": 256, "wParam": 65}])", {65}}}},
    {"messages while the game byte holds 0x90 are dropped", {
        {R"("set": {"gameByte": 144}, "messages": [{"msg": 256, "wParam": 65}])", {}},
        {R"("set": {"gameByte": 145}, "messages": [{"msg": 256, "wParam": 65}])", {65}}}},
    {"losing the focus clears the table at once, also right after another reset", {
        {R"("messages": [{"msg": 256, "wParam": 65}])", {65}},
        {R"("messages": [{"msg": 8}, {"msg": 256, "wParam": 66}, {"msg": 8}])", {}},
        {R"("messages": [{"msg": 256, "wParam": 65}])", {65}}}},
    {"with the menu open the table is cleared every frame", {
        {R"("messages": [{"msg": 256, "wParam": 65}])", {65}},
        {R"("set": {"menu": true}, "messages": [{"msg": 256, "wParam": 66}])", {}},
        {R"("set": {"menu": false})", {}},
        {R"("messages": [{"msg": 256, "wParam": 65}])", {65}}}},
    {"with a dialog open the table is cleared every frame", {
        {R"("set": {"dialogOpen": true}, "messages": [{"msg": 256, "wParam": 65}])", {}},
        {R"("set": {"dialogOpen": false}, "messages": [{"msg": 256, "wParam": 65}])", {65}}}},
    {"32 transitions between frames wrap the pending count and leave the reading", {
        {R"("messages": [{"msg": 256, "wParam": 65}])", {65}},
        {nullptr, {65}},
        {"", {65}}}},
    {"a press and release between frames reads up", {
        {R"("messages": [{"msg": 256, "wParam": 65}, {"msg": 257, "wParam": 65}])", {}},
        {"", {}}}},
    {"virtual keys above 255 are ignored", {
        {R"("messages": [{"msg": 256, "wParam": 321}, {"msg": 256, "wParam": 4294967295}])", {}},
        {R"("messages": [{"msg": 257, "wParam": 321}])", {}}}},
};
// clang-format on

// 32 alternating transitions, starting with a release of the held key.
std::string thirtyTwoTransitions() {
  std::string messages = R"("messages": [)";
  for (int i = 0; i < 32; ++i)
    messages += (i > 0 ? ", " : "") + (i % 2 == 0 ? kUpA : kDownA);
  return messages + "]";
}

class KeyTracker : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTracker, KeysReadAsTheMessagesLeaveThem) {
  std::string steps;
  for (const KeyFrame& frame : GetParam().frames) {
    const std::string members = frame.step == nullptr ? thirtyTwoTransitions() : frame.step;
    steps += std::string(steps.empty() ? "" : ",\n") + "{" + members +
             (members.empty() ? "" : ", ") + R"("probe": ["keys"]})";
  }
  // The plugin starts in frame 1; the catalogue is not ready for these frames, and the key table
  // is kept all the same.
  const ScenarioRun run = runScenarioText(R"({"steps": [{"repeat": 1}, )" + steps + "]}");
  const std::vector<json> probes = run.trace.calls("KeysDown");
  ASSERT_EQ(probes.size(), GetParam().frames.size());
  for (std::size_t i = 0; i < probes.size(); ++i) {
    EXPECT_EQ(probes[i].at("keys"), json(GetParam().frames[i].keysDown)) << "frame " << i + 2;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyTracker, ::testing::ValuesIn(kCases));

}  // namespace
}  // namespace quorvel::test
