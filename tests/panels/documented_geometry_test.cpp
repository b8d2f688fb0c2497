// The geometry docs/scenarios.md gives, held to the trace: a scenario aimed from the formulas
// alone lands its right click on the intended row in the first frame that can draw.
#include <gtest/gtest.h>

#include "support/scenario_run.h"

namespace quorvel::test {
namespace {

TEST(DocumentedGeometry, AnAimedRightClickWritesTheIntendedRowInTheFirstReadyFrame) {
  const ScenarioRun run = runScenarioFile("aimed_right_click.json");
  // 25 ms frames: the catalogue is ready in frame floor(2000 / 25) + 2 = 82.
  EXPECT_TRUE(run.trace.frame(81).empty());
  const std::vector<json> box = run.trace.calls(82, "DrawBorderedBox");
  ASSERT_EQ(box.size(), 1U);
  // round(A + B + C + 5) x round(H x N + 5), N = 7 CLEO rows + 2.
  EXPECT_EQ(box[0]["w"], 600);
  EXPECT_EQ(box[0]["h"], 122);
  const std::vector<json> written = run.trace.calls("SetInputText");
  ASSERT_EQ(written.size(), 1U);
  EXPECT_EQ(written[0]["frame"], 82);
  EXPECT_EQ(written[0]["text"], "/speedounit");
  // The lit row: its shade box one pixel left of and below the row's corner (449, 237).
  bool lit = false;
  for (const json& drawn : run.trace.calls(82, "DrawBox")) {
    if (drawn["color"] != "E61A1A1A") continue;
    EXPECT_EQ(drawn, call(R"({"frame":82,"call":"DrawBox","x":448,"y":238,"w":196,"h":13,
                             "color":"E61A1A1A"})"));
    lit = true;
  }
  EXPECT_TRUE(lit);
}

}  // namespace
}  // namespace quorvel::test
