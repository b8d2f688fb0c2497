// The command table as the player's settings narrow it: matchesOnly leaves out what does not
// match, maxRows cuts a column with "+K more"; the widths stay the catalogue's, the height follows
// the tallest column shown. The recall panel is never narrowed.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "panels/expected_calls.h"
#include "panels/panel_scenarios.h"
#include "support/case_name.h"

namespace quorvel::test {
namespace {

// command_narrowed.json: A = 100, B = 120, C = 90, H = 12, chat anchor 200, so T = 258 and the
// box is rnd(12 N + 5) high; frames from 131 type "/", "/ab", "/Ab", "/zz", "/x", "/a", and 140
// "/q".
constexpr char kScenario[] = "command_narrowed.json";
constexpr char kMatchesOnly[] = "[overlay]\nmatchesOnly = on\n";

// Every text the frame prints below the title row, but the footer: rows, headers and "+K more",
// each with its y, in drawing order (the SA-MP column, then "SF Plugins", then "CLEO").
std::vector<std::string> linesOf(const std::vector<json>& frame) {
  std::vector<std::string> lines;
  for (const json& call : frame) {
    if (call.at("call") != "Print" || call.at("y") == 246) continue;
    const std::string text = call.at("text");
    if (text.front() == '{') continue;
    lines.push_back(text + "@" + std::to_string(call.at("y").get<int>()));
  }
  return lines;
}

const std::vector<std::string> kEverything = {
    " help@258", " hello@270", " pm@282",  " abc@294", " Abc@306", " a@318",  " ab@330",
    " time@342", "P@258",      " abc@270", " zz@282",  "Q@294",    " ab@306", "R@318",
    " q@330",    "s.cs@258",   " q@270",   " Ab@282",  " abc@294"};

struct NarrowCase {
  const char* what;
  const char* ini;
  int frame;
  int boxHeight;  // rnd(12 N + 5), N the tallest column's lines + 2
  std::vector<std::string> lines;
};

void PrintTo(const NarrowCase& c, std::ostream* out) {
  *out << c.what;
}

const NarrowCase kCases[] = {
    {"off, /ab: every row", "", 132, 125, kEverything},
    {"matchesOnly, a slash alone: every row", kMatchesOnly, 131, 125, kEverything},
    {"matchesOnly, /ab: headers of groups with a match",
     kMatchesOnly,
     132,
     77,
     {" abc@258", " ab@270", "P@258", " abc@270", "Q@282", " ab@294", "s.cs@258", " abc@270"}},
    {"matchesOnly, /Ab: an empty column",
     kMatchesOnly,
     133,
     53,
     {" Abc@258", "s.cs@258", " Ab@270"}},
    {"matchesOnly, /zz: one column", kMatchesOnly, 134, 53, {"P@258", " zz@270"}},
    {"matchesOnly, /x: titles and footer", kMatchesOnly, 135, 29, {}},
    {"matchesOnly, /q: the first groups left out",
     kMatchesOnly,
     140,
     53,
     {"R@258", " q@270", "s.cs@258", " q@270"}},
    {"maxRows 3",
     "[overlay]\nmaxRows = 3\n",
     131,
     65,
     {" help@258", " hello@270", " +6 more@282", "P@258", " abc@270", " +3 more@282", "s.cs@258",
      " q@270", " +2 more@282"}},
    {"maxRows 4: a column of exactly 4 lines stays whole",
     "[overlay]\nmaxRows = 4\n",
     131,
     77,
     {" help@258", " hello@270", " pm@282", " +5 more@294", "P@258", " abc@270", " zz@282",
      " +2 more@294", "s.cs@258", " q@270", " Ab@282", " abc@294"}},
    // The SF column ends before Q, which would have no command under it; the count holds Q's.
    {"maxRows 5: no header without a command",
     "[overlay]\nmaxRows = 5\n",
     131,
     89,
     {" help@258", " hello@270", " pm@282", " abc@294", " +4 more@306", "P@258", " abc@270",
      " zz@282", " +2 more@294", "s.cs@258", " q@270", " Ab@282", " abc@294"}},
    {"maxRows 8: the tallest column fits", "[overlay]\nmaxRows = 8\n", 131, 125, kEverything},
    {"maxRows 1000", "[overlay]\nmaxRows = 1000\n", 131, 125, kEverything},
    {"matchesOnly and maxRows 3, /a: cut after the filter",
     "[overlay]\nmatchesOnly = on\nmaxRows = 3\n",
     136,
     65,
     {" abc@258", " a@270", " ab@282", "P@258", " abc@270", " +1 more@282", "s.cs@258",
      " abc@270"}},
};

class NarrowedTable : public ::testing::TestWithParam<NarrowCase> {};

TEST_P(NarrowedTable, ShowsTheLinesLeftInPlaceUnderTheCataloguesWidths) {
  const NarrowCase& c = GetParam();
  const ScenarioRun run = runPanelScenario(kScenario, c.ini);
  const std::vector<json> frame = run.trace.drawn(c.frame);
  EXPECT_EQ(linesOf(frame), c.lines);
  // The widths never change: the box, and every row's place and width.
  const std::vector<json> box = run.trace.calls(c.frame, "DrawBorderedBox");
  ASSERT_EQ(box.size(), 1U);
  EXPECT_EQ(box[0], [&] {
    json expected = drawBorderedBox(45, 245, 315, c.boxHeight);
    expected["frame"] = c.frame;
    return expected;
  }());
  for (const ShownRow& row : rowsOf(frame)) {
    EXPECT_TRUE(row.x == 50 || row.x == 150 || row.x == 270) << row.text;
  }
  // The separators and the footer follow the height: T + 1 to trunc(12 (N - 1) + T + 1), and
  // T + rnd(12 (N - 2) + 2).
  const int rows = (c.boxHeight - 5) / 12;
  for (const json& line : run.trace.calls(c.frame, "DrawLine"))
    EXPECT_EQ(line.at("y2"), 12 * (rows - 1) + 259);
  const std::vector<json> footer = run.trace.calls(c.frame, "Print");
  EXPECT_EQ(footer.back().at("y"), 258 + 12 * (rows - 2) + 2);
  // The narrowed table shows only matches, bright; "+K more" is dimmed and no row.
  for (const json& call : frame) {
    if (call.at("call") != "Print") continue;
    const std::string text = call.at("text");
    if (text.rfind(" +", 0) == 0) {
      EXPECT_EQ(call.at("color"), kDimmed) << text;
    }
  }
  for (const ShownRow& row : rowsOf(frame))
    EXPECT_NE(row.text.rfind(" +", 0), 0U) << row.text;
}

INSTANTIATE_TEST_SUITE_P(Settings, NarrowedTable, ::testing::ValuesIn(kCases), PrintedCaseName{28});

struct ClickCase {
  const char* what;
  const char* ini;
  int frame;
  std::vector<std::string> written;
};

TEST(NarrowedTable, ARightClickActsOnTheRowsShown) {
  const ClickCase cases[] = {
      {"matchesOnly: the SF row of ab", kMatchesOnly, 137, {"/ab"}},
      {"off: the header Q", "", 137, {}},
      {"maxRows 3: +6 more", "[overlay]\nmaxRows = 3\n", 138, {}},
      {"off: the SA-MP row of pm", "", 138, {"/pm"}},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ScenarioRun run = runPanelScenario(kScenario, c.ini);
    std::vector<std::string> written;
    for (const json& line : run.trace.calls(c.frame, "SetInputText"))
      written.push_back(line.at("text"));
    EXPECT_EQ(written, c.written);
  }
}

TEST(NarrowedTable, TheRecallPanelIsNeverNarrowed) {
  const ScenarioRun run =
      runPanelScenario("recall_matching.json", "[overlay]\nmatchesOnly = on\nmaxRows = 3\n");
  for (const int frame : {131, 132, 137}) {  // typed "", "he", "hello world!"
    EXPECT_EQ(rowsOf(run.trace.drawn(frame)).size(), 7U) << frame;
    EXPECT_EQ(run.trace.calls(frame, "DrawBorderedBox").at(0).at("h"), 8 * 12 + 2) << frame;
  }
}

}  // namespace
}  // namespace quorvel::test
