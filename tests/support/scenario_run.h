// Running scenarios through the runner, in process, against the built plugin module.
#pragma once

#include <string>
#include <string_view>

#include "runner/run.h"
#include "support/trace.h"

namespace quorvel::test {

struct ScenarioRun {
  Trace trace;
  sim::RunResult result;
  std::string traceText;  // the trace exactly as written
};

// Throws what the runner throws (sim::ScenarioError for a bad scenario). With `ini`, the plugin
// reads it as the quorvel.ini beside it.
ScenarioRun runScenarioText(std::string_view scenarioJson, std::string_view ini = {});
// A scenario file of tests/scenarios.
ScenarioRun runScenarioFile(const std::string& name);
std::string scenarioPath(const std::string& name);
std::string pluginPath();

}  // namespace quorvel::test
