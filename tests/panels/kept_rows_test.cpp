// The panels' kept rows: a record that changes between two frames shows in the second, whatever
// byte changed (a name, one of equal length, a byte past a terminator, the count).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/frame_hook.h"
#include "core/main_loop.h"
#include "game/records.h"
#include "support/plugin_fixture.h"

namespace quorvel::test {
namespace {

struct RecordChange {
  const char* what;
  std::vector<std::string> before;
  std::vector<std::string> after;
};

void PrintTo(const RecordChange& c, std::ostream* out) {
  *out << c.what;
}

const RecordChange kChanges[] = {
    {"a name of the same length", {"help", "pm"}, {"help", "pn"}},
    {"a longer name", {"help", "pm"}, {"help", "pmx"}},
    {"a shorter name", {"help", "pmx"}, {"help", "pm"}},
    {"one more", {"help"}, {"help", "pm"}},
    {"one less", {"help", "pm"}, {"help"}},
    {"the first byte", {"help", "pm"}, {"kelp", "pm"}},
    {"none", {"help", "pm"}, {"help", "pm"}},
};

class KeptRows : public PluginTest, public ::testing::WithParamInterface<RecordChange> {
 protected:
  void SetUp() override {
    PluginTest::SetUp();
    sim::setChatAnchor(200);
    pluginMainLoop();
    sim::game().clockMs += kPrepareDelayMs + 1;
    pluginMainLoop();
    sim::setInputOpen(true);
  }
  // The texts one frame prints in its rows, after the titles.
  std::vector<std::string> printedRows(const char* typed) {
    sim::setInputText(typed);
    clearTrace();
    onPresent(nullptr, nullptr, nullptr, nullptr);
    std::vector<std::string> texts;
    for (const json& print : trace().calls("Print")) {
      const std::string text = print.at("text");
      if (!text.empty() && text.front() == ' ') texts.push_back(text.substr(1));
    }
    return texts;
  }
};

TEST_P(KeptRows, AChangedSampRecordShowsInTheNextFrame) {
  sim::setCommands(GetParam().before);
  EXPECT_EQ(printedRows("/"), GetParam().before);
  sim::setCommands(GetParam().after);
  EXPECT_EQ(printedRows("/"), GetParam().after);
}

TEST_P(KeptRows, AChangedRecallRecordShowsInTheNextFrame) {
  sim::setRecalls(GetParam().before);
  EXPECT_EQ(printedRows(""), GetParam().before);
  sim::setRecalls(GetParam().after);
  EXPECT_EQ(printedRows(""), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Changes, KeptRows, ::testing::ValuesIn(kChanges));

}  // namespace
}  // namespace quorvel::test
