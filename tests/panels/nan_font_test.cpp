// A font whose metrics are not numbers: every pixel they reach converts to 0, in both panels.
#include <limits>

#include <gtest/gtest.h>

#include "core/frame_hook.h"
#include "core/main_loop.h"
#include "game/records.h"
#include "support/plugin_fixture.h"

namespace quorvel::test {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class NanFontTest : public PluginTest {
 protected:
  // Started, then ready two seconds later, with the input line open on `text`.
  void drawPanelFor(const char* text) {
    sim::game().font.height = kNaN;
    sim::game().font.advance = kNaN;
    sim::setChatAnchor(200);
    sim::setCommands({"help"});
    sim::setRecalls({"hello", "hi"});
    pluginMainLoop();
    sim::game().clockMs += kPrepareDelayMs + 1;
    pluginMainLoop();
    sim::setInputOpen(true);
    sim::setInputText(text);
    clearTrace();
    onPresent(nullptr, nullptr, nullptr, nullptr);
  }
};

TEST_F(NanFontTest, RecallPanelSizesFromZero) {
  drawPanelFor("");
  const std::vector<json> box = trace().calls("DrawBorderedBox");
  ASSERT_EQ(box.size(), 1U);
  EXPECT_EQ(box[0].at("w"), 25);  // W = 0, plus the margin
  EXPECT_EQ(box[0].at("h"), 2);   // (count + 1) x R with R = 0, plus 2
  for (const json& row : trace().calls("DrawBox"))
    EXPECT_EQ(row.at("h"), 0);
}

TEST_F(NanFontTest, CommandPanelSizesFromZero) {
  drawPanelFor("/");
  const std::vector<json> box = trace().calls("DrawBorderedBox");
  ASSERT_EQ(box.size(), 1U);
  EXPECT_EQ(box[0].at("w"), 0);
  EXPECT_EQ(box[0].at("h"), 0);
  for (const json& line : trace().calls("DrawLine"))
    EXPECT_EQ(line.at("x1"), 0);
}

}  // namespace
}  // namespace quorvel::test
