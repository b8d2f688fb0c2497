// The command panel through the runner: the worked layouts call by call, matching, the mouse.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "panels/expected_calls.h"
#include "panels/panel_scenarios.h"
#include "support/case_name.h"
#include "support/default_credits.h"

namespace quorvel::test {
namespace {

// The catalogue of the command scenarios: A = 100, B = 120, C = 90 (the padded titles), N = 10
// (eight SA-MP commands), a chat anchor of 200, 6 pixels per byte. Ready from frame 127.
constexpr int kFirstFrame = 131;

// The footer is centred on the "CLEO" column: x = rnd(315 - L/2), L the width of its visible text.
double footerX() {
  const double visible = 6.0 * static_cast<double>(std::strlen(kCreditsPlain));
  return std::floor(315.0 - visible / 2.0 + 0.5);
}

struct CommandLayout {
  const char* name;  // the scenario is command_layout_<name>.json
  int boxHeight;     // rnd(H x N + 5)
  int barHeight;     // rnd(H + 2)
  int separatorEnd;  // trunc(H x (N - 1) + T + 1)
  int sfY[5];        // header P, abc, zz, header Q, ab
  int cleoY[4];      // header s.cs, q, Ab, abc
  int footerY;       // T + rnd(H x (N - 2) + 2)
};

std::string scenarioFile(const CommandLayout& layout) {
  return std::string("command_layout_") + layout.name + ".json";
}

void PrintTo(const CommandLayout& layout, std::ostream* out) {
  *out << scenarioFile(layout);
}

const CommandLayout kLayouts[] = {
    {"h12", 125, 14, 367, {258, 270, 282, 294, 306}, {258, 270, 282, 294}, 356},
    // H = 12.5: a header moves its column down by 13, a command row by 12.
    {"h12_5", 130, 15, 371, {258, 271, 283, 295, 308}, {258, 271, 283, 295}, 360},
};

class CommandLayoutTest : public ::testing::TestWithParam<CommandLayout> {};

TEST_P(CommandLayoutTest, DrawsEveryCallInPlace) {
  const CommandLayout& l = GetParam();
  const ScenarioRun run = runPanelScenario(scenarioFile(l));
  std::vector<json> expected = {
      drawBorderedBox(45, 245, 315, l.boxHeight),
      drawBox(45, 245, 105, l.barHeight, kAccent),
      printShadow("SA-MP", kTitle, 85, 246),
      drawBox(150, 245, 120, l.barHeight, kAccent),
      print("SF Plugins", kTitle, 180, 246, true, false),
      drawBox(269, 245, 91, l.barHeight, kAccent),
      print("CLEO", kTitle, 303, 246, true, false),
      drawLine(150, 259, 150, l.separatorEnd),
      drawLine(270, 259, 270, l.separatorEnd),
  };
  // "SA-MP": rows trunc(H) = 12 apart from T = 258, typed "/ab".
  addRow(expected, 50, 258, 100, 12, kNoColor, " help", kDimmed);
  addRow(expected, 50, 270, 100, 12, kNoColor, " hello", kDimmed);
  addRow(expected, 50, 282, 100, 12, kNoColor, " pm", kDimmed);
  addRow(expected, 50, 294, 100, 12, kNoColor, " abc", kEntry);
  addRow(expected, 50, 306, 100, 12, kNoColor, " Abc", kDimmed);
  addRow(expected, 50, 318, 100, 12, kNoColor, " a", kDimmed);
  addRow(expected, 50, 330, 100, 12, kNoColor, " ab", kEntry);
  addRow(expected, 50, 342, 100, 12, kNoColor, " time", kDimmed);
  // "SF Plugins": headers centred at rnd(60 - 3 + 150) = 207.
  expected.push_back(print("P", kAccent, 207, l.sfY[0], true, false));
  addRow(expected, 150, l.sfY[1], 120, 12, kNoColor, " abc", kEntry);
  addRow(expected, 150, l.sfY[2], 120, 12, kNoColor, " zz", kDimmed);
  expected.push_back(print("Q", kAccent, 207, l.sfY[3], true, false));
  addRow(expected, 150, l.sfY[4], 120, 12, kNoColor, " ab", kEntry);
  // "CLEO": the header centred at rnd(45 - 12 + 270) = 303.
  expected.push_back(print("s.cs", kAccent, 303, l.cleoY[0], true, false));
  addRow(expected, 270, l.cleoY[1], 90, 12, kNoColor, " q", kDimmed);
  addRow(expected, 270, l.cleoY[2], 90, 12, kNoColor, " Ab", kDimmed);
  addRow(expected, 270, l.cleoY[3], 90, 12, kNoColor, " abc", kEntry);
  expected.push_back(print(kCreditsTagged, kEntry, footerX(), l.footerY, false, false));

  expectCalls(run.trace.drawn(kFirstFrame), expected);
  // No panel before the catalogue was ready, nor with the input line closed.
  for (int frame = 1; frame < kFirstFrame; ++frame)
    EXPECT_EQ(panelOf(run.trace.drawn(frame)), Panel::None) << frame;
}

INSTANTIATE_TEST_SUITE_P(WorkedLayouts, CommandLayoutTest, ::testing::ValuesIn(kLayouts),
                         PrintedCaseName());

std::set<std::string> brightRows(const std::vector<ShownRow>& rows) {
  std::set<std::string> bright;
  for (const ShownRow& row : rows) {
    if (row.color == kEntry) bright.insert(row.text);
  }
  return bright;
}

struct MatchCase {
  int frame;
  const char* typed;
  bool shown;
  std::set<std::string> bright;  // every other row is dimmed
};

TEST(CommandPanel, MatchesTheTypedPrefixByteWiseAndHidesOnAnySpace) {
  const ScenarioRun run = runPanelScenario("command_matching.json");
  const std::set<std::string> all = {" help", " hello", " pm", " abc", " Abc", " a",
                                     " ab",   " time",  " zz", " q",   " Ab"};
  const MatchCase cases[] = {
      {131, "/", true, all},
      {132, "/ab", true, {" abc", " ab"}},
      {133, "/Ab", true, {" Abc", " Ab"}},
      {134, "/a", true, {" abc", " a", " ab"}},
      {135, "/abc", true, {" abc"}},
      {136, "/abcdef", true, {}},
      {137, "/ ab", false, {}},
      {138, "/a b", false, {}},
      {139, "/ab ", false, {}},
  };
  for (const MatchCase& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::vector<json> frame = run.trace.drawn(c.frame);
    if (!c.shown) {
      EXPECT_TRUE(frame.empty());
      continue;
    }
    const std::vector<ShownRow> rows = rowsOf(frame);
    ASSERT_EQ(rows.size(), 14U);  // the rows stand whatever is typed
    EXPECT_EQ(brightRows(rows), c.bright);
    for (const ShownRow& row : rows) {
      EXPECT_TRUE(row.color == kEntry || row.color == kDimmed) << row.text;
    }
    // Headers keep the accent colour, even over a group none of whose commands match.
    for (const char* header : {"P", "Q", "s.cs"}) {
      const bool found = std::any_of(frame.begin(), frame.end(), [&](const json& line) {
        return line.at("call") == "Print" && line.at("text") == header &&
               line.at("color") == kAccent;
      });
      EXPECT_TRUE(found) << header;
    }
  }
}

// The row of `text` in `frame`, which must be there exactly once.
ShownRow rowOf(const Trace& trace, int frame, const std::string& text) {
  ShownRow found{};
  int count = 0;
  for (const ShownRow& row : rowsOf(trace.drawn(frame))) {
    if (row.text == text) {
      found = row;
      ++count;
    }
  }
  EXPECT_EQ(count, 1) << text << " in frame " << frame;
  return found;
}

std::vector<std::string> litRows(const Trace& trace, int frame) {
  std::vector<std::string> lit;
  for (const ShownRow& row : rowsOf(trace.drawn(frame))) {
    if (row.box == kShade) lit.push_back(row.text);
  }
  return lit;
}

std::vector<std::string> writes(const Trace& trace, int frame) {
  std::vector<std::string> texts;
  for (const json& line : trace.calls(frame, "SetInputText"))
    texts.push_back(line.at("text"));
  return texts;
}

struct HoverCase {
  int frame;
  int cx, cy;
  std::vector<std::string> lit;
};

// "help" at (50, 258), 100 wide, H = 12: its hit area is 50 < x < 150, 257 < y < 270.
TEST(CommandPanel, LightsTheRowUnderTheCursorWithOpenEdges) {
  const ScenarioRun run = runPanelScenario("command_mouse.json");
  const HoverCase cases[] = {
      {131, 50, 260, {}},          // on the left edge
      {132, 51, 260, {" help"}},   // just inside it
      {133, 149, 260, {" help"}},  // just inside the right edge
      {134, 150, 260, {}},         // at x + w
      {135, 60, 257, {}},          // at y - 1
      {136, 60, 258, {" help"}},   // at y
      {137, 60, 269, {" help"}},   // the last line inside
      {138, 60, 270, {" hello"}},  // at y + H, the next row's: each line belongs to one row
  };
  for (const HoverCase& c : cases) {
    EXPECT_EQ(litRows(run.trace, c.frame), c.lit) << c.cx << "," << c.cy;
    EXPECT_TRUE(writes(run.trace, c.frame).empty()) << c.frame;
  }
  // A lit row that does not match turns hoverText.
  EXPECT_EQ(rowOf(run.trace, 132, " help").color, kHover);
}

struct ButtonCase {
  int frame;
  const char* what;
  const char* box;
  const char* color;
  std::vector<std::string> written;
};

TEST(CommandPanel, OnlyTheRightButtonWritesAndTheLeftOneLooksLikeNoCursor) {
  const ScenarioRun run = runPanelScenario("command_mouse.json");
  const ButtonCase cases[] = {
      {139, "left", kNoColor, kDimmed, {}},
      {140, "left and right", kNoColor, kDimmed, {}},
      {141, "right", kShade, kHover, {"/help"}},
  };
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ShownRow help = rowOf(run.trace, c.frame, " help");
    EXPECT_EQ(help.box, c.box);
    EXPECT_EQ(help.color, c.color);
    EXPECT_EQ(writes(run.trace, c.frame), c.written);
  }
  // The click lands before the row is drawn.
  const std::vector<json> clicked = run.trace.drawn(141);
  const auto write = std::find(clicked.begin(), clicked.end(), setInputTextCall("/help"));
  ASSERT_NE(write, clicked.end());
  EXPECT_EQ(*(write + 1), drawBox(49, 259, 100, 12, kShade));
  // The next frame reads "/help": "help" is bright, "hello" is not.
  EXPECT_EQ(rowOf(run.trace, 142, " help").color, kEntry);
  EXPECT_EQ(rowOf(run.trace, 142, " hello").color, kDimmed);
}

struct ClickCase {
  const char* column;
  int frame;
};

TEST(CommandPanel, ARightClickOnAbcLeavesExactlySlashAbcInEveryColumn) {
  const ScenarioRun run = runPanelScenario("command_mouse.json");
  const ClickCase cases[] = {
      {"SA-MP", 143},
      {"SF Plugins", 145},
      {"CLEO", 147},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.column);
    EXPECT_EQ(writes(run.trace, c.frame), std::vector<std::string>{"/abc"});
    EXPECT_EQ(litRows(run.trace, c.frame), std::vector<std::string>{" abc"});
    // Next frame: the prefix is "abc", so the three "abc" rows and nothing else are bright.
    const std::vector<ShownRow> next = rowsOf(run.trace.drawn(c.frame + 1));
    int bright = 0;
    for (const ShownRow& row : next) {
      if (row.color == kEntry) {
        EXPECT_EQ(row.text, " abc");
        ++bright;
      }
    }
    EXPECT_EQ(bright, 3);
  }
}

// H = 12.5: "help" at 258 reaches down to 270.5 and "hello" starts its hit area above 270.
TEST(CommandPanel, OverlappingRowsBothLightAndTheLowerClickIsLeft) {
  const ScenarioRun run = runPanelScenario("command_overlap_h12_5.json");
  EXPECT_EQ(litRows(run.trace, 131), (std::vector<std::string>{" help", " hello"}));
  EXPECT_EQ(writes(run.trace, 132), (std::vector<std::string>{"/help", "/hello"}));
  const std::set<std::string> bright = brightRows(rowsOf(run.trace.drawn(133)));
  EXPECT_EQ(bright, std::set<std::string>{" hello"});
}

TEST(CommandPanel, LongNamesAreShownCutAt511BytesClickedAndMatchedWhole) {
  const ScenarioRun run = runPanelScenario("command_long_names.json");
  const std::vector<json> frame = run.trace.drawn(131);
  const std::string cut(511, 'c');
  const std::vector<ShownRow> rows = rowsOf(frame);
  ASSERT_EQ(rows.size(), 2U);
  EXPECT_EQ(rows[0].text, " " + cut);
  EXPECT_EQ(rows[1].text, " %s%n");
  const auto header = [&](const std::string& text) {
    return std::count_if(frame.begin(), frame.end(), [&](const json& line) {
      return line.at("call") == "Print" && line.at("text") == text;
    });
  };
  EXPECT_EQ(header(std::string(511, 'G')), 1);
  EXPECT_EQ(header(std::string(511, 't') + ".cs"), 0);  // 514 bytes: cut to 511
  EXPECT_EQ(header(std::string(511, 't')), 1);
  // A click writes the whole name, and the typed text is matched against the whole name: 600
  // bytes of it match, 511 and a byte the name lacks do not.
  EXPECT_EQ(writes(run.trace, 131), std::vector<std::string>{"/" + std::string(3000, 'c')});
  EXPECT_EQ(brightRows(rowsOf(run.trace.drawn(133))), std::set<std::string>{" " + cut});
  EXPECT_EQ(brightRows(rowsOf(run.trace.drawn(134))), std::set<std::string>{});
  EXPECT_EQ(rowsOf(run.trace.drawn(134)).size(), 2U);
}

TEST(CommandPanel, ReadsNoMoreThanTheRecordsCommandSlots) {
  const ScenarioRun run = runPanelScenario("command_count.json");
  const std::vector<ShownRow> rows = rowsOf(run.trace.drawn(130));
  ASSERT_EQ(rows.size(), 144U);  // a count of 1000, the 144 slots before the count
  EXPECT_EQ(rows[0].text, " a");
  EXPECT_EQ(rows[1].text, " b");
  EXPECT_EQ(rows[143].text, " ");
}

// The SA-MP column's 144 rows from y = 258, 12 apart, on screens of the game's resolution: a row
// whose top lies below the screen's height is not drawn (one at the height is: its glyphs may
// stand a pixel above its top), nor is the footer below them; a size no screen has draws all.
TEST(CommandPanel, DrawsNoRowBelowTheGamesScreen) {
  struct Case {
    int width;
    int height;
    std::size_t rows;  // drawn
    bool footer;
  };
  const Case cases[] = {
      {1024, 768, 43, false},   // the last at 762
      {1920, 1080, 69, false},  // more on a taller screen: the last at 1074
      {1024, 762, 43, false},   // a row at the height itself
      {1024, 761, 42, false},  {1024, 4096, 144, true},  // all, and the footer at 1,988
      {1024, 199, 144, true},  // no screen that small: everything, as without the size
      {199, 768, 144, true},   {16, 16, 144, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const ScenarioRun run = runScenarioText(
        R"({"screen": {"width": )" + std::to_string(c.width) + R"(, "height": )" +
        std::to_string(c.height) +
        R"(}, "samp": {"chatAnchor": 200, "commands": ["a", "b"], "commandCount": 1000},
            "steps": [{"repeat": 130, "set": {"inputOpen": true, "inputText": "/"}}]})");
    const std::vector<json> frame = run.trace.drawn(130);
    const std::vector<ShownRow> rows = rowsOf(frame);
    EXPECT_EQ(rows.size(), c.rows);
    const bool footer = std::any_of(frame.begin(), frame.end(), [](const json& line) {
      return line.at("call") == "Print" && line.at("text").get<std::string>().front() == '{';
    });
    EXPECT_EQ(footer, c.footer);
    // The box, the bars and the separators stand whatever the screen.
    EXPECT_EQ(run.trace.calls(130, "DrawBorderedBox").size(), 1U);
    EXPECT_EQ(run.trace.calls(130, "DrawLine").size(), 2U);
  }
}

}  // namespace
}  // namespace quorvel::test
