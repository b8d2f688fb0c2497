// A host that hands back null objects: the game, the SA-MP object, the renderer, the records, the
// edit box, its text or the font. The plugin never crashes; it draws no panel while an object a
// panel needs is missing (the dialog is none of them), draws again once it is back, and keeps the
// key table up to date.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/case_name.h"
#include "support/scenario_run.h"

namespace quorvel::test {
namespace {

constexpr int kBefore = 131;  // first frame with the input line open; ready from frame 127
constexpr int kFrames = 5;    // frames of each phase: before, during and after the null
constexpr int kDuring = kBefore + kFrames;
constexpr int kAfter = kDuring + kFrames;

// Frames of [first, first + count) in which a panel was drawn.
int framesDrawn(const Trace& trace, int first, int count) {
  int drawn = 0;
  for (int frame = first; frame < first + count; ++frame) {
    if (!trace.calls(frame, "DrawBorderedBox").empty()) ++drawn;
  }
  return drawn;
}

// The input line open on `text` for three phases: all objects, `nulls` null, all objects again.
std::string phasesScenario(const std::string& nulls, const std::string& text) {
  const std::string phase = std::to_string(kFrames);
  return R"({"samp": {"chatAnchor": 200, "commands": ["help"], "recalls": ["hello"]},
    "registry": [{"command": "fps", "ownerKind": 2, "owner": "P"}],
    "steps": [{"repeat": 130},
              {"set": {"inputOpen": true, "inputText": ")" +
         text + R"("}, "repeat": )" + phase + R"(},
              {"set": {"nullHost": )" +
         nulls + R"(}, "repeat": )" + phase + R"(},
              {"set": {"nullHost": []}, "repeat": )" +
         phase + "}]}";
}

// The panel an input line's text shows, for a case's name.
std::string panelName(const char* text) {
  return text[0] == '/' ? "command_panel" : "recall_panel";
}

struct NullCase {
  const char* nulls;  // the nullHost list of the middle phase
  const char* text;   // the input line: "/" for the command panel, "" for the recall panel
};

void PrintTo(const NullCase& c, std::ostream* out) {
  *out << c.nulls << " under \"" << c.text << "\"";
}

class NullObject : public ::testing::TestWithParam<NullCase> {};

TEST_P(NullObject, NoPanelWhileItIsNullAndThePanelAgainOnceItIsBack) {
  const ScenarioRun run = runScenarioText(phasesScenario(GetParam().nulls, GetParam().text));
  EXPECT_EQ(framesDrawn(run.trace, kBefore, kFrames), kFrames) << "before";
  EXPECT_EQ(framesDrawn(run.trace, kDuring, kFrames), 0) << "during";
  EXPECT_EQ(framesDrawn(run.trace, kAfter, kFrames), kFrames) << "after";
  EXPECT_TRUE(run.trace.calls("SetInputText").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Nulls, NullObject,
    ::testing::Values(NullCase{R"(["game"])", "/"}, NullCase{R"(["game"])", ""},
                      NullCase{R"(["samp"])", "/"}, NullCase{R"(["samp"])", ""},
                      NullCase{R"(["render"])", "/"}, NullCase{R"(["render"])", ""},
                      NullCase{R"(["input"])", "/"}, NullCase{R"(["input"])", ""},
                      NullCase{R"(["chat"])", "/"}, NullCase{R"(["chat"])", ""},
                      NullCase{R"(["editBox"])", "/"}, NullCase{R"(["editBox"])", ""},
                      NullCase{R"(["inputText"])", "/"}, NullCase{R"(["inputText"])", ""},
                      NullCase{R"(["game", "samp", "render", "input", "chat", "dialog", "editBox",
                                   "inputText", "font"])",
                               "/"}),
    [](const ::testing::TestParamInfo<NullCase>& param) {
      const std::string nulls = param.param.nulls;
      const bool all = nulls.find("font") != std::string::npos;
      return (all ? std::string("all") : caseName(nulls)) + "_" + panelName(param.param.text);
    });

// The panels read no dialog: with it null, each panel is drawn as with it there, call for call.
class NullDialog : public ::testing::TestWithParam<const char*> {};

TEST_P(NullDialog, LeavesThePanelsAsTheyAre) {
  const ScenarioRun with = runScenarioText(phasesScenario("[]", GetParam()));
  const ScenarioRun without = runScenarioText(phasesScenario(R"(["dialog"])", GetParam()));
  EXPECT_EQ(framesDrawn(without.trace, kBefore, 3 * kFrames), 3 * kFrames);
  for (int frame = kBefore; frame < kAfter + kFrames; ++frame)
    EXPECT_EQ(without.trace.frame(frame), with.trace.frame(frame)) << frame;
}

INSTANTIATE_TEST_SUITE_P(Panels, NullDialog, ::testing::Values("/", ""),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                           return panelName(param.param);
                         });

// At start-up a missing game, SA-MP object or renderer reads as a host not up yet: the plugin
// waits silently and starts on the first tick with all of them there.
class NullAtStartUp : public ::testing::TestWithParam<const char*> {};

TEST_P(NullAtStartUp, WaitsSilentlyAndStartsOnceItIsThere) {
  const ScenarioRun run = runScenarioText(std::string(R"({"steps": [{"set": {"nullHost": [")") +
                                          GetParam() + R"("]}, "repeat": 10},
    {"set": {"nullHost": []}}, {"repeat": 130},
    {"set": {"inputOpen": true, "inputText": "/"}}]})");
  for (int frame = 1; frame <= 10; ++frame)
    EXPECT_TRUE(run.trace.frame(frame).empty()) << frame;
  const std::vector<json> font = run.trace.calls("CreateNewFont");
  ASSERT_EQ(font.size(), 1U);
  EXPECT_EQ(font[0].at("frame"), 11);
  EXPECT_EQ(run.trace.calls("LogConsole").size(), 1U);
  EXPECT_EQ(framesDrawn(run.trace, 142, 1), 1);  // ready 2 s after frame 11
}

INSTANTIATE_TEST_SUITE_P(Nulls, NullAtStartUp, ::testing::Values("game", "samp", "render"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                           return caseName(param.param);
                         });

// The catalogue reads the input record: without it the preparation waits, and the command panel
// lists the SA-MP commands once it is there.
TEST(NullAtPreparation, TheCatalogueWaitsForTheInputRecord) {
  const ScenarioRun run = runScenarioText(R"({"samp": {"commands": ["help"]},
    "steps": [{"repeat": 126}, {"set": {"nullHost": ["input"], "inputOpen": true,
                                         "inputText": "/"}, "repeat": 100},
              {"set": {"nullHost": []}}]})");
  EXPECT_EQ(framesDrawn(run.trace, 1, 226), 0);
  // Prepared by the tick of the frame the record is back in, and drawn by its Present.
  bool listsHelp = false;
  for (const json& print : run.trace.calls(227, "Print"))
    listsHelp = listsHelp || print.at("text") == " help";
  EXPECT_TRUE(listsHelp);
}

// No font: one console line after the greeting, no catalogue, no panel, no second try; the key
// table is still kept.
TEST(NullFont, TheOverlayIsOffForTheLoadAndTheKeysAreStillKept) {
  const ScenarioRun run = runScenarioText(R"({"samp": {"commands": ["help"], "recalls": ["hi"]},
    "steps": [{"set": {"nullHost": ["font"]}}, {"set": {"nullHost": []}, "repeat": 300},
              {"set": {"inputOpen": true, "inputText": "/"}, "repeat": 5},
              {"set": {"inputText": ""}, "repeat": 5},
              {"messages": [{"msg": 256, "wParam": 65}], "probe": ["keys"]}]})");
  EXPECT_EQ(run.trace.calls("CreateNewFont").size(), 1U);
  ASSERT_EQ(run.result.console.size(), 2U);
  EXPECT_NE(run.result.console[1].find("the overlay is off for this session"), std::string::npos)
      << run.result.console[1];
  EXPECT_EQ(framesDrawn(run.trace, 1, 311), 0);
  EXPECT_TRUE(run.trace.calls("Print").empty());
  const std::vector<json> keys = run.trace.calls("KeysDown");
  ASSERT_EQ(keys.size(), 1U);
  EXPECT_EQ(keys[0].at("keys").get<std::vector<int>>(), std::vector<int>{65});
}

// The key table is updated on every frame whatever is null, and reset only when the menu or a
// dialog is known to be open: a null object tells nothing of either.
struct KeyCase {
  const char* what;
  const char* set;  // the frame after the key press
  std::vector<int> down;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << c.what;
}

class NullKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(NullKeys, UpdatedAlwaysResetOnlyWhenKnown) {
  const ScenarioRun run = runScenarioText(std::string(R"({"steps": [{"repeat": 140},
    {"messages": [{"msg": 256, "wParam": 65}]}, {"set": )") +
                                          GetParam().set + R"(, "probe": ["keys"]}]})");
  const std::vector<json> keys = run.trace.calls(142, "KeysDown");
  ASSERT_EQ(keys.size(), 1U);
  EXPECT_EQ(keys[0].at("keys").get<std::vector<int>>(), GetParam().down);
}

INSTANTIATE_TEST_SUITE_P(
    Nulls, NullKeys,
    ::testing::Values(
        KeyCase{"everything null, nothing open",
                R"({"nullHost": ["game", "samp", "render",
          "input", "chat", "dialog", "editBox", "inputText"]})",
                {65}},
        KeyCase{"menu open, game null: not known", R"({"menu": true, "nullHost": ["game"]})", {65}},
        KeyCase{"dialog open, dialog null: not known",
                R"({"dialogOpen": true, "nullHost": ["dialog"]})",
                {65}},
        KeyCase{"dialog open, SA-MP null: not known",
                R"({"dialogOpen": true, "nullHost": ["samp"]})",
                {65}},
        KeyCase{
            "dialog open, game null: known", R"({"dialogOpen": true, "nullHost": ["game"]})", {}},
        KeyCase{"menu open, dialog null: known", R"({"menu": true, "nullHost": ["dialog"]})", {}},
        KeyCase{"nothing null, dialog open", R"({"dialogOpen": true})", {}}),
    PrintedCaseName());

TEST(NullHostKey, NamesOnlyTheHostObjects) {
  try {
    runScenarioText(R"({"steps": [{"set": {"nullHost": ["game", "keyboard"]}}]})");
    FAIL() << "no error";
  } catch (const sim::ScenarioError& error) {
    EXPECT_EQ(std::string(error.what()),
              R"(scenario: steps[0].set.nullHost[1]: expected "game", "samp", "render", "input", )"
              R"("chat", "dialog", "editBox", "inputText" or "font")");
  }
  EXPECT_THROW(runScenarioText(R"({"steps": [{"set": {"nullHost": "game"}}]})"),
               sim::ScenarioError);
}

}  // namespace
}  // namespace quorvel::test
