// Start-up seen from the host: what the plugin registers and writes, frame by frame.
#include <gtest/gtest.h>

#include "core/messages.h"
#include "support/scenario_run.h"

namespace quorvel::test {
namespace {

TEST(Startup, RegistersCreatesTheFontAndGreetsOnceTheHostIsUp) {
  const ScenarioRun run = runScenarioFile("startup.json");
  // Frames 1-3 without the game object, 4-5 without the SA-MP client: nothing happens.
  const std::vector<json> expected = {
      call(R"({"frame":0,"call":"initPlugin"})"),
      call(R"({"frame":6,"call":"registerWndProcCallback","priority":0})"),
      call(R"({"frame":6,"call":"registerD3DCallback","method":17})"),
      call(R"({"frame":6,"call":"CreateNewFont","name":"Small Fonts","size":8,"flags":0})"),
      json{{"frame", 6}, {"call", "LogConsole"}, {"text", kGreeting}},
  };
  EXPECT_EQ(run.trace.lines, expected);
  EXPECT_EQ(run.result.frames, 136);
}

TEST(Startup, AnOldHostGetsTheGreetingAndTheRefusalAndNothingElse) {
  const ScenarioRun run = runScenarioFile("startup_old_version.json");
  const std::vector<json> expected = {
      call(R"({"frame":0,"call":"initPlugin"})"),
      json{{"frame", 3}, {"call", "LogConsole"}, {"text", kGreeting}},
      json{{"frame", 3}, {"call", "LogConsole"}, {"text", kRefusal}},
  };
  EXPECT_EQ(run.trace.lines, expected);
}

// Each run loads the module afresh: a module left in memory would keep its started state and
// greet no more.
TEST(Startup, EveryRunLoadsAndUnloadsTheModule) {
  const ScenarioRun first = runScenarioFile("startup.json");
  const ScenarioRun second = runScenarioFile("startup.json");
  EXPECT_EQ(first.traceText, second.traceText);
  EXPECT_EQ(second.result.console.size(), 1U);
}

}  // namespace
}  // namespace quorvel::test
