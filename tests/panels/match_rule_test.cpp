// The match rule of quorvel.ini (matchCase, match) on the demo's commands and recall lines: which
// rows are bright, what matchesOnly leaves, and that a click writes the command as registered.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "panels/expected_calls.h"
#include "panels/panel_scenarios.h"

namespace quorvel::test {
namespace {

// match_rule.json: frames 131 to 134 type "/HE", "/col", "HE" and "co"; 136 right-clicks helpme.
constexpr char kScenario[] = "match_rule.json";
constexpr char kCaseOff[] = "[overlay]\nmatchCase = off\n";
constexpr char kAnywhere[] = "[overlay]\nmatch = anywhere\n";
constexpr char kBoth[] = "[overlay]\nmatchCase = off\nmatch = anywhere\n";

// The bright rows of a frame (commands or recall lines), without their indenting space.
std::set<std::string> brightIn(const std::vector<json>& frame) {
  std::set<std::string> bright;
  for (const ShownRow& row : rowsOf(frame)) {
    if (row.color == kEntry) bright.insert(row.text.substr(1));
  }
  return bright;
}

struct RuleCase {
  const char* what;
  const char* ini;
  int frame;
  std::set<std::string> bright;
};

const std::set<std::string> kHe = {"headmove", "hexcolor", "helpme", "helpcmd"};
const std::set<std::string> kCol = {"hexcolor", "pickcolor", "hpcolor"};

TEST(MatchRule, LightsWhatTheSettingsSay) {
  const RuleCase cases[] = {
      {"as shipped, /HE", "", 131, {}},
      {"as shipped, /col", "", 132, {}},
      {"as shipped, HE", "", 133, {}},
      {"matchCase off, /HE", kCaseOff, 131, kHe},
      {"matchCase off, /col", kCaseOff, 132, {}},
      {"matchCase off, HE", kCaseOff, 133, {"hello everyone", "hey, need a lift?"}},
      {"anywhere, /HE", kAnywhere, 131, {}},
      {"anywhere, /col", kAnywhere, 132, kCol},
      {"anywhere, HE", kAnywhere, 133, {}},
      {"both, /HE", kBoth, 131, kHe},
      {"both, /col", kBoth, 132, kCol},
      {"both, HE",
       kBoth,
       133,
       {"/help", "hello everyone", "/pm 12 see you at the docks", "hey, need a lift?"}},
      {"both, co", kBoth, 134, {}},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ScenarioRun run = runPanelScenario(kScenario, c.ini);
    EXPECT_EQ(brightIn(run.trace.drawn(c.frame)), c.bright);
  }
}

// A right click on a row lit by a match without case writes the name as it was registered.
TEST(MatchRule, AClickWritesTheCommandAsRegistered) {
  for (const char* ini : {"", kCaseOff, kAnywhere, kBoth}) {
    SCOPED_TRACE(ini);
    const ScenarioRun run = runPanelScenario(kScenario, ini);
    std::vector<std::string> written;
    for (const json& line : run.trace.calls(136, "SetInputText"))
      written.push_back(line.at("text"));
    EXPECT_EQ(written, std::vector<std::string>{"/helpme"});
  }
}

// matchesOnly shows what the rule lights, and only that.
TEST(MatchRule, MatchesOnlyFollowsIt) {
  const RuleCase cases[] = {
      {"matchCase off, /HE", "[overlay]\nmatchesOnly = on\nmatchCase = off\n", 131, kHe},
      {"anywhere, /col", "[overlay]\nmatchesOnly = on\nmatch = anywhere\n", 132, kCol},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ScenarioRun run = runPanelScenario(kScenario, c.ini);
    std::set<std::string> shown;
    for (const ShownRow& row : rowsOf(run.trace.drawn(c.frame)))
      shown.insert(row.text.substr(1));
    EXPECT_EQ(shown, c.bright);
    EXPECT_EQ(brightIn(run.trace.drawn(c.frame)), c.bright);
  }
}

}  // namespace
}  // namespace quorvel::test
