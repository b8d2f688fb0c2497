// The panels as pictures: a small scenario in the real font, painted and read back from its PNG,
// checked where the trace says the plugin drew.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "picture/png_file.h"
#include "runner/run.h"
#include "runner/scenario.h"
#include "support/scenario_run.h"

namespace quorvel::test {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kPanelBackground = 0x141414;  // RGB of the panel's opaque fill
constexpr std::uint32_t kAccent = 0xA0661D;
constexpr std::uint32_t kShadeOverPanel = 0x191919;  // 0xE61A1A1A blended over the panel
constexpr char kShade[] = "E61A1A1A";

// The command panel after "/", the cursor on the right end of the row of "help" (chat anchor
// 20: the rows start at y = 78, the "SA-MP" rows span x = 50 to 151 in the real font).
constexpr char kScenario[] = R"({
  "font": "default",
  "screen": {"width": 480, "height": 320},
  "samp": {"chatAnchor": 20, "commands": ["help", "pm", "quit"]},
  "registry": [{"command": "fps", "ownerKind": 2, "owner": "FPSCounter"}],
  "steps": [{"repeat": 130},
            {"set": {"inputOpen": true, "inputText": "/", "cursor": [140, 83]}, "capture": "panel"}]
})";

class PanelPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path dir =
        fs::temp_directory_path() / ("quorvel-panel-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::ostringstream traceOut;
    sim::RunOptions options;
    options.pluginPath = pluginPath();
    options.trace = &traceOut;
    options.shotsDir = dir.string();
    const sim::RunResult result = sim::runScenario(sim::readScenario(kScenario), options);
    ASSERT_EQ(result.pictures.size(), 1U);
    picture_ = std::make_unique<sim::Canvas>(sim::readPng(result.pictures[0]));
    fs::remove_all(dir);
    drawn_ = parseTrace(traceOut.str()).drawn(result.frames);
  }

  // The first call of the frame with every given member equal.
  json find(const json& wanted) const {
    for (const json& line : drawn_) {
      bool match = true;
      for (const auto& [key, value] : wanted.items())
        match = match && line.value(key, json()) == value;
      if (match) return line;
    }
    ADD_FAILURE() << "not drawn: " << wanted.dump();
    return json::object();
  }
  std::uint32_t pixel(const json& x, const json& y) const {
    return picture_->pixel(x.get<int>(), y.get<int>());
  }

  std::unique_ptr<sim::Canvas> picture_;
  std::vector<json> drawn_;
};

TEST_F(PanelPicture, ThePanelBoxShowsItsBackgroundInside) {
  const json box = find({{"call", "DrawBorderedBox"}});
  ASSERT_FALSE(box.empty());
  // The bottom-left corner of the footer's line: no row or text reaches it.
  EXPECT_EQ(pixel(box["x"].get<int>() + 2, box["y"].get<int>() + box["h"].get<int>() - 2),
            kPanelBackground);
  EXPECT_NE(pixel(box["x"].get<int>() - 2, box["y"]), kPanelBackground);  // the backdrop outside
}

TEST_F(PanelPicture, TheTitleBarIsAccent) {
  const json bar = find({{"call", "DrawBox"}, {"color", "FFA0661D"}});
  ASSERT_FALSE(bar.empty());
  EXPECT_EQ(pixel(bar["x"].get<int>() + 1, bar["y"].get<int>() + 1), kAccent);
  EXPECT_EQ(pixel(bar["x"].get<int>() + bar["w"].get<int>() - 1, bar["y"].get<int>() + 1), kAccent);
}

TEST_F(PanelPicture, TheRowUnderTheCursorIsShadedAndTheOthersAreNot) {
  const json lit = find({{"call", "DrawBox"}, {"color", kShade}});
  ASSERT_FALSE(lit.empty());
  EXPECT_EQ(lit["y"], 79);  // the row of "help"
  EXPECT_EQ(pixel(lit["x"].get<int>() + 1, lit["y"].get<int>() + 2), kShadeOverPanel);
  // The row of "pm" below it has no box (one of alpha 0 is not drawn): the background shows.
  const json dark = find({{"call", "Print"}, {"text", " pm"}});
  ASSERT_FALSE(dark.empty());
  EXPECT_EQ(dark["y"], 90);
  EXPECT_EQ(pixel(lit["x"].get<int>() + 1, dark["y"].get<int>() + 3), kPanelBackground);
}

TEST_F(PanelPicture, TextPixelsAppearWhereARowsTextIsPrinted) {
  for (const char* text : {" help", " pm", " quit"}) {
    const json row = find({{"call", "Print"}, {"text", text}});
    ASSERT_FALSE(row.empty()) << text;
    const int x = row["x"].get<int>();
    const int y = row["y"].get<int>();
    int bright = 0;
    for (int py = y; py < y + 12; ++py) {
      for (int px = x; px < x + 30; ++px)
        bright += (picture_->pixel(px, py) & 0xFFU) > 0x60 ? 1 : 0;
    }
    EXPECT_GT(bright, 8) << text;
  }
}

}  // namespace
}  // namespace quorvel::test
