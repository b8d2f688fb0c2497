// Reading scenarios: the documented example, byte strings, numbers beyond a double or a float,
// and errors that name their place.
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/samp_memory.h"
#include "runner/scenario.h"
#include "support/case_name.h"

namespace sim {
namespace {

// One document sets every part of the format together, so each check below shows that a value
// reached its own field unchanged by its neighbours.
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
  // The key's leading and trailing spaces belong to it. A reader that trimmed them would make at()
  // throw here.
  EXPECT_EQ(s.font.widths.at("            SA-MP           "), 100.0F);
  EXPECT_EQ(s.samp.valueOr<std::uint32_t>("chatAnchor", 0), 200U);
  EXPECT_EQ(s.samp.valueOr<std::vector<std::string>>("commands", {}),
            (std::vector<std::string>{"help", "pm"}));
  // ASSERT stops the test on a wrong size, since the indexing below would otherwise run past the
  // end of the vector.
  ASSERT_EQ(s.registry.size(), 3U);
  EXPECT_EQ(s.registry[1].owner, "s");
  EXPECT_EQ(s.registry[1].ownerKind, 1);
  // A null owner is told apart from an owner with text by the flag, so a reader need not inspect
  // the string.
  EXPECT_FALSE(s.registry[2].hasOwner);
  ASSERT_EQ(s.steps.size(), 4U);
  EXPECT_EQ(s.steps[0].repeat, 130U);
  EXPECT_EQ(*s.steps[1].capture(), "typing");
  EXPECT_EQ(s.steps[2].set().valueOr<stPoint>("cursor", {}).x, 60);
  EXPECT_TRUE(s.steps[2].set().valueOr<Buttons>("buttons", {}).right);
  // The fallback has left pressed, so false can only come from the list: naming the buttons gives
  // the state of both, and one left out is released.
  EXPECT_FALSE(s.steps[2].set().valueOr<Buttons>("buttons", {true, true}).left);
  EXPECT_TRUE(s.steps[3].messages().at(0).fromOtherWindow);
  EXPECT_FALSE(s.steps[3].loop);
  // An advance of 0 must count as given, not as absent, which is why the value is read through the
  // dereference.
  EXPECT_EQ(*s.steps[3].advanceMs, 0U);
}

TEST(ScenarioReader, TextsAreByteStrings) {
  const Scenario s = readScenario(R"({"samp": {"inputText": "a\u00e9\u0000\u00ff"}})");
  // The length is spelt out because the text holds a zero byte: built from the literal alone, the
  // string would end after two bytes. Each code point up to U+00FF becomes one byte, so U+00E9 is
  // the single byte E9 and not its two UTF-8 bytes.
  EXPECT_EQ(s.samp.valueOr<std::string>("inputText", {}), std::string("a\xE9\0\xFF", 4));
}

// Lists the key names in the container's own order, without sorting, so that the tests can check
// that order. The views copy nothing and rely on the names outliving them.
std::vector<std::string_view> keysOf(const HostChanges& changes) {
  std::vector<std::string_view> keys;
  for (const HostChange& change : changes)
    keys.push_back(change.key->name);
  return keys;
}

// A set holds only the keys it names, and gives them in the order a step applies them (the
// table's: the set keys, then the record keys), whatever order they come in; one with notes only
// is no change.
TEST(ScenarioReader, ASetHoldsWhatItNamesInTheOrderOfApplying) {
  // The keys come in as recalls, nullHost, menu, cursor and must go out as menu, cursor, nullHost,
  // recalls. The empty nullHost list still counts as a change.
  const Scenario s = readScenario(R"({"steps": [
      {"set": {"recalls": ["r"], "nullHost": [], "menu": true, "cursor": [1, 2]}},
      {"set": {"comment": "a note"}}
    ]})");
  EXPECT_EQ(keysOf(s.steps[0].set()),
            (std::vector<std::string_view>{"menu", "cursor", "nullHost", "recalls"}));
  // A known key that the set doesn't name gives null; a name that is no key at all throws, as the
  // last check of this test shows.
  EXPECT_EQ(s.steps[0].set().find<bool>("game"), nullptr);
  EXPECT_EQ(s.steps[1].events, nullptr);

  // The same rules hold for changes put in by code: the second chatAnchor replaces the first, so 9
  // remains under a single entry, and game moves ahead of it although it was put later.
  HostChanges changes;
  changes.put(hostKey("chatAnchor"), std::uint32_t{7});
  changes.put(hostKey("game"), true);
  changes.put(hostKey("chatAnchor"), std::uint32_t{9});
  EXPECT_EQ(keysOf(changes), (std::vector<std::string_view>{"game", "chatAnchor"}));
  EXPECT_EQ(changes.valueOr<std::uint32_t>("chatAnchor", 0), 9U);
  EXPECT_THROW(changes.find<bool>("menus"), std::logic_error);
}

// Each key's step puts its value into the game; a record's count given beside its list wins,
// in either order.
TEST(ScenarioReader, ASetAppliesEachKeyAndACountAfterItsList) {
  // The two texts differ only in which of commands and commandCount comes first. The count of 5
  // disagrees with the two names on purpose: a result of 2 would mean that the list had
  // overwritten it.
  for (const char* text : {R"({"steps": [{"set": {"commands": ["a", "b"], "commandCount": 5,
                                  "menu": true, "cursor": [3, 4], "buttons": ["right"]}}]})",
                           R"({"steps": [{"set": {"commandCount": 5, "commands": ["a", "b"],
                                  "menu": true, "cursor": [3, 4], "buttons": ["right"]}}]})"}) {
    // Without a reset for each text, the second could pass on what the first left in the game.
    resetGame();
    // The scenario is a temporary that ends with this statement, so the checks below see only what
    // apply() wrote into the game.
    readScenario(text).steps[0].set().apply();
    const Game& g = game();
    std::uint32_t count = 0;
    // The record is raw bytes, so the count is copied out rather than read through a cast pointer,
    // which would depend on alignment and aliasing.
    std::memcpy(&count, g.input.get() + samp::kInputCommandCount, sizeof count);
    EXPECT_EQ(count, 5U) << text;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(g.input.get() + samp::kInputCommandNames)),
              "a");
    EXPECT_TRUE(g.menuActive);
    EXPECT_EQ(g.cursor.x, 3);
    EXPECT_EQ(g.cursor.y, 4);
    EXPECT_TRUE(g.rightPressed);
    EXPECT_FALSE(g.leftPressed);
  }
}

// A reader's error: "scenario: " (the default source name), the place, ": " and what is wrong.
struct ErrorCase {
  std::string scenario;
  std::string message;  // without the leading "scenario: "
};

void PrintTo(const ErrorCase& c, std::ostream* out) {
  *out << "scenario: " << c.message;
}

// These strings must stay above kErrors: they are built at start-up in the order of their
// definition, and the table joins them into its messages.
const std::string kBytes = " is above U+00FF: a text holds bytes, one per code point";
const std::string kWord = "expected an integer from 0 to 4294967295";
const std::string kEndOfInput =
    "syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal";
// Twelve entries, one more than the 11 slots the message speaks of.
const std::string k12Recalls = R"(["1","2","3","4","5","6","7","8","9","10","11","12"])";

// One case per line, however long.
// clang-format off
const ErrorCase kErrors[] = {
    {R"({"steps": [{}, {}, {}, {"set": {"cursor": [1]}}]})", "steps[3].set.cursor: expected [x, y]"},
    {R"({"steps": [{"set": {"cursor": [1.5, 2]}}]})", "steps[0].set.cursor: expected [x, y]"},
    {R"({"bogus": 1})", R"(top level: unknown key "bogus")"},
    {R"({"steps": [{"set": {"inputTxt": "a"}}]})", R"(steps[0].set: unknown key "inputTxt"; did you mean "inputText"?)"},
    {R"({"samp": {"menu": true}})", R"(samp: unknown key "menu")"},
    {R"({"samp": {"inputOpen": 1}})", "samp.inputOpen: expected true or false"},
    {R"({"samp": {"inputText": "\u0100"}})", "samp.inputText: code point U+0100" + kBytes},
    {R"({"registry": [{"command": "\u20ac", "ownerKind": 2}]})", "registry[0].command: code point U+20AC" + kBytes},
    {R"({"registry": [{"ownerKind": 2}]})", "registry[0]: missing key command"},
    {R"({"sampfuncsVersion": -1})", "sampfuncsVersion: " + kWord},
    {R"({"sampfuncsVersion": 4294967296})", "sampfuncsVersion: " + kWord},
    {R"({"steps": [{"set": {"gameByte": 256}}]})", "steps[0].set.gameByte: expected an integer from 0 to 255"},
    {R"({"steps": [{"set": {"buttons": ["middle"]}}]})", R"(steps[0].set.buttons[0]: expected "left" or "right")"},
    {R"({"steps": [{"probe": ["mouse"]}]})", R"(steps[0].probe[0]: expected "keys")"},
    {R"({"steps": [{"messages": [{"wParam": 1}]}]})", "steps[0].messages[0]: missing key msg"},
    {R"({"steps": [{"messages": [{"msg": 256, "window": "desktop"}]}]})", R"(steps[0].messages[0].window: expected "game" or "other")"},
    {R"({"steps": {}})", "steps: expected a list"},
    {R"({"font": {"height": "12"}})", "font.height: expected a number"},
    {R"({"font": {"widths": {"\u0101": 3}}})", "font.widths[\"\u0101\"]: code point U+0101" + kBytes},
    {R"({"samp": {"recalls": )" + k12Recalls + "}}", "samp.recalls: more than the record's 11 recall slots"},
    {R"([])", "top level: expected an object"},
};
// clang-format on

class ScenarioErrors : public ::testing::TestWithParam<ErrorCase> {};

// An exception of another type is not caught here and fails the test through the framework, so the
// type is checked along with the text.
TEST_P(ScenarioErrors, NameThePlace) {
  try {
    readScenario(GetParam().scenario);
    FAIL() << "accepted " << GetParam().scenario;
  } catch (const ScenarioError& error) {
    EXPECT_EQ(error.what(), "scenario: " + GetParam().message);
  }
}

// Named by the place the error names, and the line's number: two lines may name one place.
INSTANTIATE_TEST_SUITE_P(Cases, ScenarioErrors, ::testing::ValuesIn(kErrors),
                         [](const ::testing::TestParamInfo<ErrorCase>& param) {
                           const std::string& message = param.param.message;
                           // Only the text before the first colon is used: "steps[3].set.cursor:
                           // expected [x, y]" as the first case becomes "steps_3_set_cursor_0".
                           // The index keeps names unique, as the framework requires: the two
                           // sampfuncsVersion cases end in _9 and _10.
                           return quorvel::test::caseName(message.substr(0, message.find(':'))) +
                                  "_" + std::to_string(param.index);
                         });

// A fault of the JSON text has its line and column instead of a place.
TEST(ScenarioReader, ASyntaxFaultNamesItsLineAndColumn) {
  try {
    // The text has 11 characters, so the input ends at column 12, one past the last of them.
    readScenario(R"({"steps": [)");
    FAIL() << "accepted an unfinished document";
  } catch (const ScenarioError& error) {
    EXPECT_EQ(error.what(), "scenario:1:12: " + kEndOfInput);
  }
}

TEST(ScenarioReader, CommandListsMayFillAllSlotsButNoMore) {
  std::string commands;
  // Builds "c0" to "c143" with a comma before each name but the first. These 144 names must be
  // accepted, and the added "x" makes the 145th, which must be refused.
  for (int i = 0; i < 144; ++i)
    commands += (i > 0 ? ",\"c" : "\"c") + std::to_string(i) + "\"";
  EXPECT_NO_THROW(readScenario(R"({"samp": {"commands": [)" + commands + "]}}"));
  EXPECT_THROW(readScenario(R"({"samp": {"commands": [)" + commands + R"(, "x"]}})"),
               ScenarioError);
}

struct BadScenario {
  const char* text;
  const char* error;
};

// Found by the reader fuzzer: a number beyond a double is a ScenarioError (quorvel-sim's exit
// status 2), never another exception.
TEST(ScenarioReader, NumbersBeyondADoubleAreScenarioErrors) {
  // The column is where the number starts, its sign included: 21 for -1e999. The startMs case
  // reports the overflow and not a wrong integer, because parsing fails before the field is looked
  // at.
  const BadScenario cases[] = {
      {"1e400", "scenario:1:1: number overflow parsing '1e400'"},
      {R"({"font": {"height": -1e999}})", "scenario:1:21: number overflow parsing '-1e999'"},
      {R"({"clock": {"startMs": 1e400}})", "scenario:1:23: number overflow parsing '1e400'"},
  };
  for (const BadScenario& c : cases) {
    try {
      readScenario(c.text);
      // Unlike FAIL, this doesn't leave the test, so the remaining cases still run.
      ADD_FAILURE() << c.text << " read without an error";
    } catch (const ScenarioError& error) {
      // Both sides are C strings, and EXPECT_EQ would compare their addresses.
      EXPECT_STREQ(error.what(), c.error) << c.text;
    }
  }
}

struct FontNumber {
  const char* number;
  float height;
};

// These numbers fit a double, so they parse, and the narrowing to float must give infinity or the
// nearest float instead of an error.
TEST(ScenarioReader, FontNumbersBeyondAFloatRoundAsIeeeDoes) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kMax = std::numeric_limits<float>::max();
  // The largest float is about 3.40282347e38, and rounding goes to infinity from about
  // 3.40282357e38. So 3.40282356e38 still comes down to kMax, while 1e39 becomes infinity.
  const FontNumber cases[] = {
      {"1e39", kInf},
      {"-1e39", -kInf},
      {"1e308", kInf},
      {"3.4028235e38", kMax},
      {"3.40282356e38", kMax},  // beyond the largest float, within its half step
      {"-3.40282356e38", -kMax},
      {"12.5", 12.5F},
  };
  for (const FontNumber& c : cases) {
    const std::string text = std::string(R"({"font": {"height": )") + c.number + "}}";
    // Exact comparison is meant: infinities of the same sign compare equal, and 12.5 has an exact
    // float value.
    EXPECT_EQ(readScenario(text).font.height, c.height) << c.number;
  }
}

}  // namespace
}  // namespace sim
