// quorvel-sim --live in a real window: under Xvfb, xdotool opens the input line, types "/sp",
// moves the pointer onto the CLEO row " speedo", right-clicks, presses F12 and quits. The trace
// must hold the key and button messages and the row's set-text; the screenshot must show the
// panel's colours where the trace says the plugin drew them.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "picture/canvas.h"
#include "picture/png_file.h"
#include "support/trace.h"

namespace quorvel::test {
namespace {

namespace fs = std::filesystem;

// Inside the hover box of the row " speedo" (x 392 to 561, y 220 to 232 with the metric font),
// left of its middle so that the pointer keeps off the pixels the test looks at.
constexpr int kRowX = 420;
constexpr int kRowY = 226;

std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool have(const char* program) {
  return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

std::uint32_t over(std::uint32_t below, std::uint32_t argb) {
  sim::Canvas pixel(1, 1, below);
  pixel.blend(0, 0, argb);
  return pixel.pixel(0, 0);
}

TEST(LiveWindow, TypingPointingAndARightClickInARealWindow) {
  if (!have("xvfb-run") || !have("xdotool")) {
    // scripts/test.sh sets QUORVEL_REQUIRE_ALL: there a missing tool is a failure, not a skip.
    if (std::getenv("QUORVEL_REQUIRE_ALL"))
      FAIL() << "needs xvfb-run and xdotool (scripts/deps.sh live)";
    GTEST_SKIP() << "needs xvfb-run and xdotool";
  }
  const fs::path dir = fs::temp_directory_path() / ("quorvel-live-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string command = std::string("xvfb-run -a -s '-screen 0 1024x768x24' ") +
                              QUORVEL_DRIVE_SCRIPT + " " + dir.string() + " " + QUORVEL_SIM_PATH +
                              " " + QUORVEL_PLUGIN_PATH + " " + QUORVEL_LIVE_SCENARIO + " " +
                              std::to_string(kRowX) + " " + std::to_string(kRowY);
  const int status = std::system(command.c_str());
  const std::string out = read(dir / "out.txt");
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "status " << status << "\nout: " << out << "\nerr: " << read(dir / "err.txt");

  const Trace trace = parseTrace(read(dir / "trace.jsonl"));
  // The keys' messages, in order, with Windows' codes of the physical keys: T, then / S P as
  // typed, F12; then the Ctrl of Ctrl+Q, unless its Q arrives in the same frame and ends the run
  // first.
  std::vector<std::pair<int, int>> keys;  // message, virtual key
  for (const json& line : trace.calls("WindowMessage")) {
    const int message = line["msg"];
    if (message == 0x100 || message == 0x101) keys.emplace_back(message, line["wParam"]);
  }
  const std::vector<std::pair<int, int>> typed = {
      {0x100, 'T'}, {0x101, 'T'}, {0x100, 0xBF}, {0x101, 0xBF}, {0x100, 'S'},
      {0x101, 'S'}, {0x100, 'P'}, {0x101, 'P'},  {0x100, 0x7B}, {0x101, 0x7B}};
  if (keys.size() == typed.size() + 1 && keys.back() == std::pair<int, int>{0x100, 0x11})
    keys.pop_back();
  EXPECT_EQ(keys, typed);
  // The right button's press at the row, then the one set-text of the row it lit.
  bool pressed = false;
  for (const json& line : trace.calls("WindowMessage")) {
    if (line["msg"] == 0x204) {
      pressed = true;
      EXPECT_EQ(line["lParam"], kRowY << 16 | kRowX);
    }
  }
  EXPECT_TRUE(pressed);
  const std::vector<json> setTexts = trace.calls("SetInputText");
  ASSERT_EQ(setTexts.size(), 1U);
  EXPECT_EQ(setTexts[0]["text"], "/speedo");

  // The screenshot, and what the plugin drew in its frame.
  std::smatch shot;
  const std::regex shotLine("screenshot: (quorvel-sim-out/live-001\\.png) \\(frame ([0-9]+)\\)");
  ASSERT_TRUE(std::regex_search(out, shot, shotLine)) << out;
  const sim::Canvas picture = sim::readPng((dir / shot[1].str()).string());
  ASSERT_EQ(picture.width(), 640);
  ASSERT_EQ(picture.height(), 480);
  const int frame = std::stoi(shot[2].str());
  int checked = 0;
  for (const json& line : trace.frame(frame)) {
    if (line["call"] == "DrawBorderedBox") {  // the panel's box: its border
      const int x = line["x"], y = line["y"], h = line["h"];
      EXPECT_EQ(picture.pixel(x, y + h / 2), 0x141414U) << line;
      ++checked;
    } else if (line["call"] == "DrawBox" && line["color"] == "FFA0661D") {  // a title bar
      const int x = line["x"], y = line["y"];
      EXPECT_EQ(picture.pixel(x + 1, y + 1), 0xA0661DU) << line;
      ++checked;
    } else if (line["call"] == "DrawBox" && line["color"] == "E61A1A1A") {  // the lit row
      const int x = line["x"], y = line["y"], w = line["w"], h = line["h"];
      EXPECT_EQ(line["y"], 221) << line;
      EXPECT_EQ(picture.pixel(x + w - 3, y + h / 2), over(0x141414, 0xE61A1A1A)) << line;
      ++checked;
    }
  }
  EXPECT_EQ(checked, 5) << "the box, three title bars and one lit row in frame " << frame;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace quorvel::test
