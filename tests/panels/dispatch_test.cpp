// The frame hook's choice of panel, and the key table it keeps while choosing.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/windows_input.h"
#include "panels/panel_scenarios.h"

namespace quorvel::test {
namespace {

struct DispatchCase {
  int frame;
  const char* what;
  Panel panel;
};

TEST(Dispatch, ChoosesThePanelByReadinessMenuInputLineAndText) {
  // One run serves all cases, so the frame numbers here and in the key table test must follow the
  // steps of dispatch.json.
  const ScenarioRun run = runPanelScenario("dispatch.json");
  // An open dialog does not hide the panel, but an open menu does. The slash must be the first
  // byte: " /x" and "x/" both give the recall panel.
  const DispatchCase cases[] = {
      {1, "before ready", Panel::None},
      {126, "before ready", Panel::None},
      {127, "ready: \"/\" alone", Panel::Command},
      {131, "menu open", Panel::None},
      {132, "menu closed", Panel::Command},
      {133, "dialog open, input line open", Panel::Command},
      {134, "input line closed, text \"/\"", Panel::None},
      {135, "\"/\" alone", Panel::Command},
      {136, "empty text", Panel::Recall},
      {137, "\" /x\"", Panel::Recall},
      {138, "\"/x y\": a space hides it", Panel::None},
      {139, "\"x/\"", Panel::Recall},
  };
  for (const DispatchCase& c : cases) {
    EXPECT_EQ(panelOf(run.trace.drawn(c.frame)), c.panel) << c.frame << ": " << c.what;
  }
  // Covers each frame up to 126, the last one before the catalogue is ready.
  for (int frame = 1; frame < 127; ++frame)
    EXPECT_EQ(panelOf(run.trace.drawn(frame)), Panel::None) << frame;
}

struct KeysCase {
  int frame;
  const char* what;
  std::vector<int> down;
};

// A key pressed in the frame reads down after it unless the frame reset the table.
TEST(Dispatch, KeepsTheKeyTableWhetherOrNotAPanelIsDrawn) {
  const ScenarioRun run = runPanelScenario("dispatch.json");
  // The table and the panel vary independently: frames 10 and 132 both update it, without and with
  // a panel, and frames 131 and 133 both reset it, without and with one.
  const KeysCase cases[] = {
      {10, "before ready: updated", {kVkA}},
      {11, "before ready, dialog open: reset", {}},
      {131, "menu open: reset", {}},
      {132, "menu closed: updated", {kVkC}},
      {133, "dialog open, panel drawn: reset", {}},
  };
  for (const KeysCase& c : cases) {
    const std::vector<json> probes = run.trace.calls(c.frame, "KeysDown");
    // Stops the test here, because `probes[0]` below needs an element.
    ASSERT_EQ(probes.size(), 1U) << c.what;
    EXPECT_EQ(probes[0].at("keys").get<std::vector<int>>(), c.down) << c.what;
  }
}

}  // namespace
}  // namespace quorvel::test
