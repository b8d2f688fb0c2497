// Running a scenario: load the plugin, call its entry point, drive the host frame by frame,
// unload. Used by quorvel-sim and by the scenario tests.
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "runner/scenario.h"

namespace sim {

struct RunOptions {
  std::string pluginPath;         // the plugin module to load
  std::ostream* trace = nullptr;  // where the trace goes; none when null
};

struct RunResult {
  int frames = 0;                     // frames run after frame 0
  std::vector<std::string> console;   // LogConsole lines, in order
  std::map<std::string, long> calls;  // trace lines per call
  long commandInfosConstructed = 0;   // stCommandInfo elements the host made
  long commandInfosDestroyed = 0;     // and those destroyed
};

// Throws std::runtime_error when the plugin cannot be loaded.
RunResult runScenario(const Scenario& scenario, const RunOptions& options);

// The plugin module beside the running executable.
std::string defaultPluginPath();

}  // namespace sim
