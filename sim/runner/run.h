// Running a scenario: load the plugin, call its entry point, drive the host frame by frame,
// unload. Used by quorvel-sim and by the scenario tests.
#pragma once

#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "runner/scenario.h"

namespace sim {

// A fault found before the first frame in what the caller asked for (a pictures directory that
// cannot be made, a font file that cannot be opened); what() names it.
class SetupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct RunOptions {
  std::string pluginPath;         // the plugin module to load
  std::ostream* trace = nullptr;  // where the trace goes; none when null
  std::string shotsDir;           // where captured steps become NAME.png; none when empty
  bool direct3d = false;          // Windows build: a real window and Direct3D 9 device
  bool live = false;              // with direct3d: after the steps, live until the window closes
};

struct RunResult {
  int frames = 0;                     // frames run after frame 0
  std::vector<std::string> console;   // LogConsole lines, in order
  std::map<std::string, long> calls;  // trace lines per call
  long commandInfosConstructed = 0;   // stCommandInfo elements the host made
  long commandInfosDestroyed = 0;     // and those destroyed
  std::vector<std::string> pictures;  // the picture files written, in order
};

// Throws ScenarioError for a scenario font file that cannot be opened, SetupError as above, and
// std::runtime_error when the plugin cannot be loaded or a picture cannot be written.
RunResult runScenario(const Scenario& scenario, const RunOptions& options);

// The plugin module beside the running executable.
std::string defaultPluginPath();

}  // namespace sim
