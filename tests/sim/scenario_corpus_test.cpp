// The scenario corpus: with QUORVEL_SCENARIO_CORPUS set, every scenario the tests run is kept,
// byte for byte and once per text, for the Windows build to replay under Wine.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runner/scenario.h"
#include "support/scenario_run.h"

namespace quorvel::test {
namespace {

namespace fs = std::filesystem;

// Runs scenarios through runScenarioText while the variable names a temporary directory, then
// reads that directory back to see which texts were kept and under what names. The environment
// belongs to the whole process, so the fixture saves and restores it around each test. The
// variable has to be looked up at the time of a run, since SetUp sets it and the last test unsets
// it again.
constexpr char kVariable[] = "QUORVEL_SCENARIO_CORPUS";

// Points the variable at a fresh directory for one test, and puts the old value back.
class ScenarioCorpus : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied before setenv below, which may invalidate the pointer; an empty optional means the
    // variable was not set at all.
    if (const char* old = std::getenv(kVariable)) saved_ = old;
    // Process id and test name keep tests that run side by side out of each other's directory.
    directory_ = fs::temp_directory_path() /
                 ("quorvel-corpus-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears leftovers of an earlier process with the same id. The directory is not created here,
    // so its existence later shows that something was kept.
    fs::remove_all(directory_);
    setenv(kVariable, directory_.c_str(), 1);
  }
  void TearDown() override {
    fs::remove_all(directory_);
    if (saved_) {
      setenv(kVariable, saved_->c_str(), 1);
    } else {
      unsetenv(kVariable);
    }
  }

  std::vector<std::string> keptTexts() const {
    std::vector<std::string> texts;
    // Iterating over a missing directory would throw; here it counts as nothing kept.
    if (!fs::exists(directory_)) return texts;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory_)) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      texts.push_back(text.str());
    }
    // Directory order is unspecified, so the texts are sorted to compare with a fixed list.
    std::sort(texts.begin(), texts.end());
    return texts;
  }
  // Needs at least one kept scenario: without the directory the iterator throws.
  std::vector<std::string> keptNames() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory_))
      names.push_back(entry.path().filename().string());
    return names;
  }

  fs::path directory_;

 private:
  std::optional<std::string> saved_;
};

const std::string kQuiet = R"({"steps": [{"repeat": 2}]})";
// Escapes, a line break inside and CR LF at the end would change if the text were written back
// from parsed JSON or in text mode.
const std::string kBytes = "{\"samp\": {\"inputText\": \"\\u00e9\\u0001\"},\n \"steps\": [{}]}\r\n";

TEST_F(ScenarioCorpus, EachScenarioIsKeptByteForByteOncePerText) {
  runScenarioText(kQuiet);
  runScenarioText(kBytes);
  runScenarioText(kQuiet);
  // Three runs leave two files, and kBytes sorts first because "samp" comes before "steps".
  EXPECT_EQ(keptTexts(), (std::vector<std::string>{kBytes, kQuiet}));
}

TEST_F(ScenarioCorpus, TheFileNamesTheTestThatRanIt) {
  runScenarioText(kQuiet);
  const std::vector<std::string> names = keptNames();
  ASSERT_EQ(names.size(), 1U);
  // rfind from position 0 matches only a prefix; what follows the hyphen is left open.
  EXPECT_EQ(names[0].rfind("ScenarioCorpus.TheFileNamesTheTestThatRanIt-", 0), 0U) << names[0];
  EXPECT_EQ(fs::path(names[0]).extension(), ".json");
}

TEST_F(ScenarioCorpus, ABadScenarioIsKeptTooSoItsRejectionIsCompared) {
  const std::string bad = R"({"steps": [{"set": {"bogus": 1}}]})";
  // The exception must still reach the caller, with the text already on disk.
  EXPECT_THROW(runScenarioText(bad), sim::ScenarioError);
  EXPECT_EQ(keptTexts(), std::vector<std::string>{bad});
}

TEST_F(ScenarioCorpus, NothingIsKeptWithoutTheVariable) {
  unsetenv(kVariable);
  runScenarioText(kQuiet);
  EXPECT_FALSE(fs::exists(directory_));
}

}  // namespace
}  // namespace quorvel::test
