// The panels' kept texts: a record that changes between two frames shows in the second, whatever
// byte changed (a name, one of equal length, the count); so does a setting the credits show.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/frame_hook.h"
#include "core/main_loop.h"
#include "game/records.h"
#include "settings/settings.h"
#include "support/case_name.h"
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

class KeptRowsCredits : public KeptRows {
 protected:
  // The last text a frame prints: the footer.
  std::string footer(const char* typed) {
    sim::setInputText(typed);
    clearTrace();
    onPresent(nullptr, nullptr, nullptr, nullptr);
    const std::vector<json> prints = trace().calls("Print");
    return prints.empty() ? std::string() : prints.back().at("text").get<std::string>();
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

// The credits are kept too: a setting they show, changed between two frames, shows in the second.
TEST_F(KeptRowsCredits, AChangedSettingShowsInTheNextFrame) {
  struct Change {
    const char* what;
    void (*apply)();
    const char* expected;
  };
  const Change changes[] = {
      {"website", [] { settings.website = "example.org"; }, "example.org"},
      {"website of the same length", [] { settings.website = "example.orh"; }, "example.orh"},
      {"accent", [] { settings.accent = 0xFF010203U; }, "{FF010203}Author: "},
      {"entryText", [] { settings.entryText = 0xFF040506U; }, "{FF040506}BARDO_KELLAN"},
  };
  for (const Change& change : changes) {
    change.apply();
    EXPECT_NE(footer("/").find(change.expected), std::string::npos) << change.what;
    EXPECT_NE(footer("").find(change.expected), std::string::npos) << change.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Changes, KeptRows, ::testing::ValuesIn(kChanges), PrintedCaseName());

}  // namespace
}  // namespace quorvel::test
