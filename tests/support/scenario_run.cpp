// In-process scenario runs.
#include "support/scenario_run.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace quorvel::test {

std::string pluginPath() {
  return QUORVEL_PLUGIN_PATH;
}

std::string scenarioPath(const std::string& name) {
  return std::string(QUORVEL_SCENARIO_DIR) + "/" + name;
}

ScenarioRun runScenarioText(std::string_view scenarioJson) {
  const sim::Scenario scenario = sim::readScenario(scenarioJson);
  std::ostringstream traceOut;
  sim::RunOptions options;
  options.pluginPath = pluginPath();
  options.trace = &traceOut;
  ScenarioRun run;
  run.result = sim::runScenario(scenario, options);
  run.traceText = traceOut.str();
  run.trace = parseTrace(run.traceText);
  return run;
}

ScenarioRun runScenarioFile(const std::string& name) {
  std::ifstream in(scenarioPath(name), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + scenarioPath(name));
  std::ostringstream text;
  text << in.rdbuf();
  return runScenarioText(text.str());
}

}  // namespace quorvel::test
