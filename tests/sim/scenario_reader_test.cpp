// Reading scenarios: the documented example, byte strings, and errors that name their place.
#include <string>

#include <gtest/gtest.h>

#include "runner/scenario.h"

namespace sim {
namespace {

TEST(ScenarioReader, ReadsTheDocumentedExample) {
  const Scenario s = readScenario(R"({
    "sampfuncsVersion": 18,
    "clock": {"startMs": 5, "frameMs": 20},
    "font": {"height": 12.5, "advance": 7.0, "widths": {"            SA-MP           ": 100.0}},
    "samp": {"chatAnchor": 200, "commands": ["help", "pm"], "recalls": ["hello"],
             "inputOpen": false, "inputText": "", "dialogOpen": false},
    "registry": [{"command": "a", "ownerKind": 2, "owner": "P"},
                 {"command": "b", "ownerKind": 1, "owner": "s"},
                 {"command": "c", "ownerKind": 2, "owner": null}],
    "steps": [
      {"repeat": 130},
      {"set": {"inputOpen": true, "inputText": "/he"}, "capture": "typing"},
      {"set": {"cursor": [60, 262], "buttons": ["right"]}},
      {"messages": [{"msg": 256, "wParam": 65, "window": "other"}], "probe": ["keys"],
       "loop": false, "present": false, "advanceMs": 0}
    ]
  })");
  EXPECT_EQ(s.sampfuncsVersion, 18U);
  EXPECT_EQ(s.startMs, 5U);
  EXPECT_EQ(s.frameMs, 20U);
  EXPECT_EQ(s.font.height, 12.5F);
  EXPECT_EQ(s.font.widths.at("            SA-MP           "), 100.0F);
  EXPECT_EQ(*s.samp.chatAnchor, 200U);
  EXPECT_EQ(*s.samp.commands, (std::vector<std::string>{"help", "pm"}));
  ASSERT_EQ(s.registry.size(), 3U);
  EXPECT_EQ(s.registry[1].owner, "s");
  EXPECT_EQ(s.registry[1].ownerKind, 1);
  EXPECT_FALSE(s.registry[2].hasOwner);
  ASSERT_EQ(s.steps.size(), 4U);
  EXPECT_EQ(s.steps[0].repeat, 130U);
  EXPECT_EQ(*s.steps[1].capture, "typing");
  EXPECT_EQ(s.steps[2].set.cursor->x, 60);
  EXPECT_TRUE(s.steps[2].set.buttons->right);
  EXPECT_FALSE(s.steps[2].set.buttons->left);
  EXPECT_TRUE(s.steps[3].messages.at(0).fromOtherWindow);
  EXPECT_FALSE(s.steps[3].loop);
  EXPECT_EQ(*s.steps[3].advanceMs, 0U);
}

TEST(ScenarioReader, TextsAreByteStrings) {
  const Scenario s = readScenario(R"({"samp": {"inputText": "a\u00e9\u0000\u00ff"}})");
  EXPECT_EQ(*s.samp.inputText, std::string("a\xE9\0\xFF", 4));
}

struct ErrorCase {
  const char* scenario;
  const char* message;
};

void PrintTo(const ErrorCase& c, std::ostream* out) {
  *out << c.message;
}

// clang-format off
const ErrorCase kErrors[] = {
    {R"({"steps": [{}, {}, {}, {"set": {"cursor": [1]}}]})", "scenario: steps[3].set.cursor: expected [x, y]"},
    {R"({"steps": [{"set": {"cursor": [1.5, 2]}}]})", "scenario: steps[0].set.cursor: expected [x, y]"},
    {R"({"bogus": 1})", "scenario: top level: unknown key \"bogus\""},
    {R"({"steps": [{"set": {"inputTxt": "a"}}]})", "scenario: steps[0].set: unknown key \"inputTxt\"; did you mean \"inputText\"?"},
    {R"({"samp": {"menu": true}})", "scenario: samp: unknown key \"menu\""},
    {R"({"samp": {"inputOpen": 1}})", "scenario: samp.inputOpen: expected true or false"},
    {R"({"samp": {"inputText": "\u0100"}})", "scenario: samp.inputText: code point U+0100 is above U+00FF: a text holds bytes, one per code point"},
    {R"({"registry": [{"command": "\u20ac", "ownerKind": 2}]})", "scenario: registry[0].command: code point U+20AC is above U+00FF: a text holds bytes, one per code point"},
    {R"({"registry": [{"ownerKind": 2}]})", "scenario: registry[0]: missing key command"},
    {R"({"sampfuncsVersion": -1})", "scenario: sampfuncsVersion: expected an integer from 0 to 4294967295"},
    {R"({"sampfuncsVersion": 4294967296})", "scenario: sampfuncsVersion: expected an integer from 0 to 4294967295"},
    {R"({"steps": [{"set": {"gameByte": 256}}]})", "scenario: steps[0].set.gameByte: expected an integer from 0 to 255"},
    {R"({"steps": [{"set": {"buttons": ["middle"]}}]})", "scenario: steps[0].set.buttons[0]: expected \"left\" or \"right\""},
    {R"({"steps": [{"probe": ["mouse"]}]})", "scenario: steps[0].probe[0]: expected \"keys\""},
    {R"({"steps": [{"messages": [{"wParam": 1}]}]})", "scenario: steps[0].messages[0]: missing key msg"},
    {R"({"steps": [{"messages": [{"msg": 256, "window": "desktop"}]}]})", "scenario: steps[0].messages[0].window: expected \"game\" or \"other\""},
    {R"({"steps": {}})", "scenario: steps: expected a list"},
    {R"({"font": {"height": "12"}})", "scenario: font.height: expected a number"},
    {R"({"font": {"widths": {"\u0101": 3}}})", "scenario: font.widths[\"\u0101\"]: code point U+0101 is above U+00FF: a text holds bytes, one per code point"},
    {R"({"samp": {"recalls": ["1","2","3","4","5","6","7","8","9","10","11","12"]}})", "scenario: samp.recalls: more than the record's 11 recall slots"},
    {R"([])", "scenario: top level: expected an object"},
    {R"({"steps": [)", "scenario:1:12: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
};
// clang-format on

class ScenarioErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ScenarioErrors, NameThePlace) {
  try {
    readScenario(GetParam().scenario);
    FAIL() << "accepted " << GetParam().scenario;
  } catch (const ScenarioError& error) {
    EXPECT_STREQ(error.what(), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ScenarioErrors, ::testing::ValuesIn(kErrors));

TEST(ScenarioReader, CommandListsMayFillAllSlotsButNoMore) {
  std::string commands;
  for (int i = 0; i < 144; ++i)
    commands += (i > 0 ? ",\"c" : "\"c") + std::to_string(i) + "\"";
  EXPECT_NO_THROW(readScenario(R"({"samp": {"commands": [)" + commands + "]}}"));
  EXPECT_THROW(readScenario(R"({"samp": {"commands": [)" + commands + R"(, "x"]}})"),
               ScenarioError);
}

}  // namespace
}  // namespace sim
