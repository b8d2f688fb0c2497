// Pictures of scenarios that push the plugin's layout to the ends of the number range (a chat
// anchor near 2^31, font metrics of 3e38 or infinite, a cursor at the ends of int): each is
// painted, as a picture and into a GIF, without undefined behaviour (the sanitize build checks).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "runner/run.h"
#include "runner/scenario.h"
#include "support/scenario_run.h"

namespace quorvel::test {
namespace {

namespace fs = std::filesystem;

// The parts of a scenario that vary. Each is pasted into the JSON text as it stands, so it must be
// a complete JSON value, quotes included, as in "default" below.
struct HostileScenario {
  const char* name;
  const char* font;  // the "font" value
  const char* samp;  // the "samp" value
  const char* set;   // the last step's "set"
};

void PrintTo(const HostileScenario& c, std::ostream* out) {
  *out << c.name;
}

// Ordinary records for the cases whose extreme value is in the font or the cursor.
constexpr const char* kRecords = R"({"chatAnchor": 200, "commands": ["help"], "recalls": ["hi"]})";
// The input line is open in both states, once with a slash typed and once empty, so that the
// extremes meet both.
constexpr const char* kTyping = R"({"inputOpen": true, "inputText": "/"})";
constexpr const char* kRecalling = R"({"inputOpen": true, "inputText": ""})";

// The anchor 2147483602 is 45 below the largest int, so adding more than 45 to it leaves the
// range; 4294967295 is the largest 32-bit unsigned value. A float ends near 3.4e38: 3e38 still
// fits, though twice that does not, and 1e39 is already past the end.
const HostileScenario kScenarios[] = {
    {"anchor_near_int_max", R"("default")",
     R"({"chatAnchor": 2147483602, "commands": ["help"], "recalls": ["hi"]})", kTyping},
    {"anchor_at_uint_max", R"("default")",
     R"({"chatAnchor": 4294967295, "commands": ["help"], "recalls": ["hi"]})", kRecalling},
    {"font_height_3e38", R"({"height": 3e38, "advance": 6})", kRecords, kTyping},
    {"font_height_infinite", R"({"height": 1e39, "advance": 6})", kRecords, kTyping},
    {"font_height_minus_infinite", R"({"height": -1e39, "advance": 6})", kRecords, kRecalling},
    {"advance_minus_1e30_recalls", R"({"height": 12, "advance": -1e30})", kRecords, kRecalling},
    {"advance_infinite", R"({"height": 12, "advance": 1e39})", kRecords, kTyping},
    {"advance_minus_infinite", R"({"height": -1e39, "advance": -1e39})", kRecords, kTyping},
    {"cursor_at_int_max", R"("default")", kRecords,
     R"({"inputOpen": true, "inputText": "/", "cursor": [2147483647, 2147483647]})"},
    {"cursor_at_int_min", R"("default")", kRecords,
     R"({"inputOpen": true, "inputText": "", "cursor": [-2147483648, -2147483648]})"},
};

class HostileScenarioPicture : public ::testing::TestWithParam<HostileScenario> {
 protected:
  // The process id and the case name keep tests that run at the same time apart. A folder left by
  // an earlier process with the same id is emptied first, so old pictures cannot satisfy the
  // checks.
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("quorvel-hostile-" + std::to_string(::getpid()) + "-" + GetParam().name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_P(HostileScenarioPicture, IsPaintedAndRecorded) {
  const HostileScenario& c = GetParam();
  // The font and the records hold from the start, through the 130 repeated steps; the "set" values
  // come with the last step, which is also the one captured. Starting from a std::string makes
  // each + append text.
  const std::string text = std::string(R"({"screen": {"width": 160, "height": 120}, "font": )") +
                           c.font + R"(, "samp": )" + c.samp +
                           R"(, "steps": [{"repeat": 130}, {"set": )" + c.set +
                           R"(, "capture": "shot"}]})";
  sim::RunOptions options;
  options.pluginPath = pluginPath();
  // Asking for shots and a GIF together sends the same run through both writers.
  options.shotsDir = dir_.string();
  options.gifPath = (dir_ / "run.gif").string();
  const sim::RunResult result = sim::runScenario(sim::readScenario(text), options);
  EXPECT_EQ(result.pictures.size(), 1U);
  // Only a lower bound, as equal pictures in a row share one frame and the count depends on the
  // case.
  EXPECT_GE(result.gifFrames, 1);
  EXPECT_TRUE(fs::is_regular_file(dir_ / "shot.png"));
  // The reported size must match the finished file on disk.
  EXPECT_EQ(fs::file_size(dir_ / "run.gif"), result.gifBytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileScenarioPicture, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<HostileScenario>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace quorvel::test
