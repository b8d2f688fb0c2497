// Running a scenario: load the plugin, call its entry point, drive the host frame by frame,
// unload. Used by quorvel-sim and by the scenario tests.
#pragma once

#include <cstdint>
#include <functional>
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

// Frames run so far and in all; called every kProgressFrames frames.
using ProgressReport = std::function<void(std::uint64_t done, std::uint64_t total)>;
constexpr std::uint64_t kProgressFrames = 1024;

struct RunOptions {
  std::string pluginPath;         // the plugin module to load
  std::ostream* trace = nullptr;  // where the trace goes; none when null
  std::string traceName;          // the trace in errors: "the trace " + traceName
  std::string shotsDir;           // where captured steps become NAME.png; none when empty
  ProgressReport progress;        // none when empty
};

struct RunResult {
  std::int64_t frames = 0;            // frames run after frame 0
  std::vector<std::string> console;   // LogConsole lines, in order
  std::map<std::string, long> calls;  // trace lines per call
  long commandInfosConstructed = 0;   // stCommandInfo elements the host made
  long commandInfosDestroyed = 0;     // and those destroyed
  std::vector<std::string> pictures;  // the picture files written, in order
};

// Throws ScenarioError for a scenario font file that cannot be opened, SetupError as above,
// OutputError (output_file.h) when the trace stream fails or a picture cannot be written, and
// std::runtime_error when the plugin cannot be loaded.
RunResult runScenario(const Scenario& scenario, const RunOptions& options);

// The plugin module beside the running executable.
std::string defaultPluginPath();

}  // namespace sim
