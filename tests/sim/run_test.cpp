// The runner's hold on the caller's trace stream ends with the run, also when the run fails; the
// calls are counted alike with and without a stream; a stream that fails ends the run; the
// scenario's screen is in the game's memory.
#include <cstdint>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "host/samp_memory.h"
#include "runner/run.h"
#include "sampfuncs/trace_host.h"
#include "support/scenario_run.h"

namespace sim {
namespace {

TEST(Run, AFailedLoadLeavesNoTraceStreamBehind) {
  std::ostringstream trace;
  RunOptions options;
  options.pluginPath = "/nonexistent/quorvel.so";
  options.trace = &trace;
  EXPECT_THROW(runScenario(readScenario("{}"), options), std::runtime_error);
  traceHost().trace.emit(TraceLine(1, "DrawBox"));  // the stream may be gone by now
  EXPECT_EQ(trace.str(), "");
}

// Every call the panels, the start-up, a click and a key probe make.
constexpr char kBusyScenario[] = R"({
  "samp": {"chatAnchor": 200, "commands": ["help"], "recalls": ["hello"]},
  "registry": [{"command": "fps", "ownerKind": 2, "owner": "P"}],
  "steps": [{"repeat": 130}, {"set": {"inputOpen": true, "inputText": "/", "cursor": [60, 262]}},
            {"set": {"buttons": ["right"]}}, {"set": {"buttons": [], "inputText": ""}},
            {"probe": ["keys"]}]})";

TEST(Run, CallsAreCountedAlikeWithAndWithoutATraceStream) {
  RunOptions options;
  options.pluginPath = quorvel::test::pluginPath();
  const RunResult untraced = runScenario(readScenario(kBusyScenario), options);
  std::ostringstream trace;
  options.trace = &trace;
  const RunResult traced = runScenario(readScenario(kBusyScenario), options);
  EXPECT_EQ(untraced.calls, traced.calls);
  for (const char* call : {"Print", "DrawBox", "DrawLine", "SetInputText", "KeysDown"})
    EXPECT_GT(untraced.calls.count(call), 0U) << call;
  long lines = 0;
  for (const char c : trace.str())
    lines += c == '\n' ? 1 : 0;
  long total = 0;
  for (const auto& [call, count] : traced.calls)
    total += count;
  EXPECT_EQ(lines, total);
}

// The scenario's screen is the game's resolution: the runner writes it where the plugin reads it.
TEST(Run, TheScreenIsWrittenIntoTheGamesMemory) {
  struct Case {
    const char* scenario;
    std::int32_t width;
    std::int32_t height;
  };
  const auto at = [](std::uintptr_t address) {
    return *reinterpret_cast<const volatile std::int32_t*>(address);
  };
  const Case cases[] = {
      {"{}", 1024, 768},
      {R"({"screen": {"width": 1920, "height": 1080}})", 1920, 1080},
      {R"({"screen": {"width": 16, "height": 150}})", 16, 150},
  };
  for (const Case& c : cases) {
    RunOptions options;
    options.pluginPath = quorvel::test::pluginPath();
    runScenario(readScenario(c.scenario), options);
    EXPECT_EQ(at(samp::kScreenWidthAddress), c.width) << c.scenario;
    EXPECT_EQ(at(samp::kScreenHeightAddress), c.height) << c.scenario;
  }
}

TEST(Run, AFailingTraceStreamEndsTheRun) {
  std::ostringstream trace;
  trace.setstate(std::ios::badbit);
  RunOptions options;
  options.pluginPath = quorvel::test::pluginPath();
  options.trace = &trace;
  options.traceName = "t.jsonl";
  try {
    runScenario(readScenario(R"({"steps": [{"repeat": 1000}]})"), options);
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "cannot write the trace t.jsonl");
  }
}

}  // namespace
}  // namespace sim
