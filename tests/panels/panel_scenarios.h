// Running the panel scenarios and reading the panels back out of a frame of the trace.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/scenario_run.h"
#include "support/trace.h"

namespace quorvel::test {

// A scenario file of tests/scenarios. The files give the credits text's width under the default
// web-site name; a build configured with another name gets the same width under its own.
// With `ini`, the plugin reads it as its quorvel.ini.
ScenarioRun runPanelScenario(const std::string& name, std::string_view ini = {});

// A row as a frame shows it: its hover box, then its text.
struct ShownRow {
  std::string text;
  std::string color;
  std::string box;
  double x;
  double y;
};

// The rows of a frame: every plain Print (a = false) but the credits and a " +K more", with the
// DrawBox right before it as its box; a row without one has the box of alpha 0 that is not drawn.
std::vector<ShownRow> rowsOf(const std::vector<json>& frameCalls);

enum class Panel { None, Command, Recall };
// Which panel a frame drew: the command panel's separators or the recall panel's title.
Panel panelOf(const std::vector<json>& frameCalls);

}  // namespace quorvel::test
