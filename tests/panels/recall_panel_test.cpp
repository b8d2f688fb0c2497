// The recall panel through the runner: the worked layouts call by call, matching, the mouse and
// the record's counts.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "panels/expected_calls.h"
#include "panels/panel_scenarios.h"
#include "support/default_credits.h"

namespace quorvel::test {
namespace {

// Chat anchor 200, ready from frame 127; the panels' frames start at 131.
constexpr int kFirstFrame = 131;

struct RecallLayout {
  const char* name;
  const char* file;
  int boxY;       // trunc(Y0 + rnd(H) + 2)
  int boxHeight;  // (count + 1) x R + 2
  int barHeight;  // trunc(rnd(H) + 2)
  int rowY[3];    // from trunc(rnd(H + 1) + Y0), trunc(H) apart
  int footerY;
};

void PrintTo(const RecallLayout& layout, std::ostream* out) {
  *out << layout.file;
}

class RecallLayoutTest : public ::testing::TestWithParam<RecallLayout> {};

// Three lines, typed "he"; the plain credits, 199.6 wide, are the widest text: W = 200.
TEST_P(RecallLayoutTest, DrawsEveryCallInPlace) {
  const RecallLayout& l = GetParam();
  const ScenarioRun run = runPanelScenario(l.file);
  std::vector<json> expected = {
      drawBorderedBox(45, l.boxY, 225, l.boxHeight), drawBox(45, 245, 225, l.barHeight, kAccent),
      printShadow("Recalls:", kTitle, 126, 245),  // rnd(100 - 24 + 50)
  };
  addRow(expected, 50, l.rowY[0], 220, 12, kNoColor, " hello", kEntry);
  addRow(expected, 50, l.rowY[1], 220, 12, kNoColor, " Hello", kDimmed);
  addRow(expected, 50, l.rowY[2], 220, 12, kNoColor, " he", kEntry);
  // Centred by the plain text: rnd(100 - 99.8 + 50).
  expected.push_back(print(kCreditsTagged, kEntry, 50, l.footerY, false, false));
  expectCalls(run.trace.drawn(kFirstFrame), expected);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedLayouts, RecallLayoutTest,
    ::testing::Values(
        RecallLayout{"h12", "recall_layout_h12.json", 259, 50, 14, {258, 270, 282}, 294},
        // R = 13 while the rows stay 12 apart.
        RecallLayout{"h12_5", "recall_layout_h12_5.json", 260, 54, 15, {259, 271, 283}, 295}),
    [](const ::testing::TestParamInfo<RecallLayout>& layout) { return layout.param.name; });

struct MatchCase {
  int frame;
  const char* typed;
  std::set<std::string> bright;  // every other row is dimmed
};

TEST(RecallPanel, MatchesTheTypedPrefixByteWise) {
  const ScenarioRun run = runPanelScenario("recall_matching.json");
  const std::vector<std::string> shown = {" hello", " Hello", " h",          " /help",
                                          " ",      " %s%d",  " hello world"};
  const MatchCase cases[] = {
      {131, "", {shown.begin(), shown.end()}},
      {132, "he", {" hello", " hello world"}},
      {133, "h", {" hello", " h", " hello world"}},
      {134, "H", {" Hello"}},
      {135, "%s", {" %s%d"}},
      {136, "hello", {" hello", " hello world"}},
      {137, "hello world!", {}},
  };
  for (const MatchCase& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::vector<ShownRow> rows = rowsOf(run.trace.drawn(c.frame));
    ASSERT_EQ(rows.size(), shown.size());
    std::set<std::string> bright;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].text, shown[i]);  // in slot order, percent signs and all
      EXPECT_EQ(rows[i].y, 258 + 12 * static_cast<int>(i));
      if (rows[i].color == kEntry) {
        bright.insert(rows[i].text);
      } else {
        EXPECT_EQ(rows[i].color, kDimmed) << rows[i].text;
      }
    }
    EXPECT_EQ(bright, c.bright);
  }
}

std::vector<std::string> writes(const Trace& trace, int frame) {
  std::vector<std::string> texts;
  for (const json& line : trace.calls(frame, "SetInputText"))
    texts.push_back(line.at("text"));
  return texts;
}

TEST(RecallPanel, ARightClickRecallsTheLineItself) {
  const ScenarioRun run = runPanelScenario("recall_mouse.json");
  EXPECT_EQ(writes(run.trace, 131), std::vector<std::string>{"hello"});
  const std::vector<ShownRow> clicked = rowsOf(run.trace.drawn(131));
  ASSERT_EQ(clicked.size(), 2U);
  EXPECT_EQ(clicked[0].box, kShade);
  EXPECT_EQ(clicked[1].box, kNoColor);
  // The next frame matches against the recalled line.
  const std::vector<ShownRow> next = rowsOf(run.trace.drawn(132));
  ASSERT_EQ(next.size(), 2U);
  EXPECT_EQ(next[0].color, kEntry);
  EXPECT_EQ(next[1].color, kDimmed);
  // A recalled line that begins with a slash brings up the command panel.
  EXPECT_EQ(writes(run.trace, 133), std::vector<std::string>{"/help"});
  EXPECT_EQ(panelOf(run.trace.drawn(134)), Panel::Command);
}

struct CountCase {
  int frame;
  const char* what;
  std::size_t rows;
  int boxHeight;
  int footerY;
};

TEST(RecallPanel, ReadsOnlyTheRecordsSlotsAndNoneForANegativeCount) {
  const ScenarioRun run = runPanelScenario("recall_counts.json");
  const CountCase cases[] = {
      {130, "11 lines", 11, 146, 390},       // box (11 + 1) x 12 + 2
      {131, "a count of 50", 11, 146, 390},  // read as 11
      {132, "a count of -3", 0, 14, 258},    // read as 0
      {133, "a count of 0", 0, 14, 258},     // box (0 + 1) x 12 + 2
      {134, "a count of 2", 2, 38, 282},     // box (2 + 1) x 12 + 2
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<json> frame = run.trace.drawn(c.frame);
    const std::vector<ShownRow> rows = rowsOf(frame);
    ASSERT_EQ(rows.size(), c.rows);
    for (std::size_t i = 0; i < rows.size(); ++i)
      EXPECT_EQ(rows[i].text, " r" + std::to_string(i));
    ASSERT_FALSE(frame.empty());
    EXPECT_EQ(frame.front().at("call"), "DrawBorderedBox");
    EXPECT_EQ(frame.front().at("h"), c.boxHeight);
    EXPECT_EQ(frame.back().at("y"), c.footerY);
  }
}

}  // namespace
}  // namespace quorvel::test
