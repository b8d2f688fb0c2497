// The palette as the player sets it: a colour key changes that colour in every call of both
// panels (the credits footer's tags included) and nothing else.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "panels/expected_calls.h"
#include "panels/panel_scenarios.h"

namespace quorvel::test {
namespace {

struct ColorCase {
  const char* key;
  const char* defaultColor;  // as the trace spells it
  const char* color;
};

const ColorCase kColors[] = {
    {"accent", kAccent, "FF2060C0"},     {"panelBackground", kBackground, "C0000000"},
    {"titleText", kTitle, "FFFFFF00"},   {"entryText", kEntry, "FFE0E0E0"},
    {"dimmedText", kDimmed, "FF9A9A9A"}, {"hoverText", kHover, "FF00FF00"},
    {"shade", kShade, "80FF00FF"},
};

// A frame's calls as one text, each default colour swapped for the case's where `only` is null
// or names it.
std::string recolored(const std::vector<json>& frame, const ColorCase* only) {
  std::string text = json(frame).dump();
  for (const ColorCase& c : kColors) {
    if (only != nullptr && only != &c) continue;
    for (std::size_t at = text.find(c.defaultColor); at != std::string::npos;
         at = text.find(c.defaultColor, at + 8)) {
      text.replace(at, 8, c.color);
    }
  }
  return text;
}

// Frames where every colour shows: the command panel with "help" lit and dimmed rows, the
// recall panel with bright and dimmed lines.
struct PanelFrame {
  const char* scenario;
  int frame;
};
const PanelFrame kFrames[] = {{"command_mouse.json", 132}, {"recall_hover_dimmed.json", 130}};

TEST(PaletteSettings, EachColourKeyChangesItsColourInEveryCallAndNothingElse) {
  for (const PanelFrame& p : kFrames) {
    SCOPED_TRACE(p.scenario);
    const std::vector<json> plain = runPanelScenario(p.scenario).trace.drawn(p.frame);
    ASSERT_FALSE(plain.empty());
    std::string all = "[overlay]\n";
    for (const ColorCase& c : kColors) {
      SCOPED_TRACE(c.key);
      const std::string ini = std::string("[overlay]\n") + c.key + " = " + c.color + "\n";
      const std::vector<json> set = runPanelScenario(p.scenario, ini).trace.drawn(p.frame);
      EXPECT_EQ(json(set).dump(), recolored(plain, &c));
      // The setting is seen: the default colour is used somewhere in the frame.
      EXPECT_NE(json(set).dump(), json(plain).dump());
      all += std::string(c.key) + " = " + c.color + "\n";
    }
    const std::vector<json> allSet = runPanelScenario(p.scenario, all).trace.drawn(p.frame);
    EXPECT_EQ(json(allSet).dump(), recolored(plain, nullptr));
  }
}

}  // namespace
}  // namespace quorvel::test
