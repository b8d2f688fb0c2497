// Font metrics of a hostile host, found by the frame fuzzer: a huge or huge negative line height
// or advance saturates the pixel arithmetic at the integer's end, where it overflowed before.
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "support/scenario_run.h"

namespace quorvel::test {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kPanelFrame = 131;  // ready from frame 127

// Two SA-MP commands' worth of rows in each column: "help" and the plugin P's "fps"; three recalls.
// The cursor on the first row, so that its box is drawn; a screen too small to be one, so that
// every row is drawn, the saturated ones too.
std::string hostileScenario(const char* font, const char* inputText) {
  return std::string(R"({"font": )") + font + R"(, "screen": {"width": 16, "height": 16},
    "samp": {"chatAnchor": 200, "commands": ["help"], "recalls": ["hello", "hi", "hey"]},
    "registry": [{"command": "fps", "ownerKind": 2, "owner": "P"}],
    "steps": [{"repeat": 130}, {"set": {"inputOpen": true, "cursor": [60, 258], "inputText": ")" +
         inputText + R"("}}]})";
}

struct HostileFont {
  const char* name;
  const char* font;
  const char* inputText;
  const char* call;  // the call of the panel's frame, and which of them
  int index;
  const char* field;
  double expected;  // a Print's y is a float: a saturated row top is 2^31 or -2^31 there
};

void PrintTo(const HostileFont& c, std::ostream* out) {
  *out << c.name;
}

class HostileFontTest : public ::testing::TestWithParam<HostileFont> {};

TEST_P(HostileFontTest, PixelArithmeticSaturates) {
  const HostileFont& c = GetParam();
  const ScenarioRun run = runScenarioText(hostileScenario(c.font, c.inputText));
  const std::vector<json> calls = run.trace.calls(kPanelFrame, c.call);
  ASSERT_GT(calls.size(), static_cast<std::size_t>(c.index)) << c.call;
  EXPECT_EQ(calls[static_cast<std::size_t>(c.index)].at(c.field), c.expected);
}

const HostileFont kFound[] = {
    // Recall panel: the widest text saturates, the margins on top of it stay there.
    {"recall_box_width", R"({"advance": 1e30})", "", "DrawBorderedBox", 0, "w", kMax},
    {"recall_bar_width", R"({"advance": 1e30})", "", "DrawBox", 0, "w", kMax},
    {"recall_row_width", R"({"advance": 1e30})", "", "DrawBox", 1, "w", kMax},
    // (count + 1) x R + 2, and the rows at their saturated tops.
    {"recall_box_height", R"({"height": 1e30})", "", "DrawBorderedBox", 0, "h", kMax},
    {"recall_row_box", R"({"height": 1e30})", "", "Print", 0, "y", kMax + 1.0},
    {"recall_box_depth", R"({"height": -1e30})", "", "DrawBorderedBox", 0, "h", kMin},
    {"recall_second_row", R"({"height": -1e30})", "", "Print", 1, "y", kMin},
    // Beyond a float the reader gives infinity; both panels take it as they take 1e30.
    {"recall_infinite_width", R"({"advance": 1e39})", "", "DrawBox", 0, "w", kMax},
    {"command_infinite_height", R"({"height": 1e39})", "/", "Print", 2, "y", kMax + 1.0},
    // Command panel: separators below the row top, a group header's advance, the CLEO bar.
    {"command_separator", R"({"height": 1e30})", "/", "DrawLine", 0, "y1", kMax},
    {"command_group_row", R"({"height": 1e30})", "/", "Print", 4, "y", kMax + 1.0},
    {"command_cleo_bar_width", R"({"advance": 1e30})", "/", "DrawBox", 2, "w", kMax},
    {"command_cleo_bar_left", R"({"advance": -1e30})", "/", "DrawBox", 2, "x", kMin},
};

INSTANTIATE_TEST_SUITE_P(Found, HostileFontTest, ::testing::ValuesIn(kFound),
                         [](const ::testing::TestParamInfo<HostileFont>& c) {
                           return c.param.name;
                         });

}  // namespace
}  // namespace quorvel::test
