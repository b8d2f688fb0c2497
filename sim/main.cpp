// quorvel-sim: runs a scenario (or the built-in demo) against the plugin in the simulated host.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

#include "live/live_run.h"
#include "runner/demo.h"
#include "runner/plugin_version.h"
#include "runner/run.h"
#include "runner/scenario.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr char kDemoShots[] = "quorvel-sim-out";  // the demo's pictures, from the working directory

constexpr char kUsage[] =
    "usage: quorvel-sim [SCENARIO|-] [--trace FILE|-] [--shots DIR] [--gif FILE] [--live]\n"
    "                   [--plugin PATH] [--d3d]\n"
    "       quorvel-sim --version [--plugin PATH]\n"
    "\n"
    "Runs a scenario file (- reads it from standard input) against the Quorvel plugin in the\n"
    "simulated SAMPFUNCS host, or the built-in demo (examples/demo.json) when no scenario is\n"
    "given. docs/scenarios.md describes the file, docs/trace.md the trace.\n"
    "\n"
    "  --trace FILE   write the trace (JSON Lines) to FILE, or to standard output with -\n"
    "  --shots DIR    write DIR/NAME.png for every step with \"capture\": \"NAME\"; the demo\n"
    "                 writes its pictures to ./quorvel-sim-out unless DIR is given\n"
    "  --gif FILE     write the run as an animated GIF: each picture that differs from the\n"
    "                 one before, shown for the simulated time until the next\n"
    "  --live         play the scenario's steps, then go on live in a window: the clock runs\n"
    "                 in real time and the mouse and keyboard drive the game (F1 shows the\n"
    "                 keys); without a scenario, the demo's set-up without its steps. In the\n"
    "                 Windows build, with --d3d\n"
    "  --plugin PATH  the plugin module to load (default: the one beside this program)\n"
    "  --version      show this program's version and that of the plugin it would load\n"
    "  --d3d          Windows build: a real window and Direct3D 9 device; the plugin draws\n"
    "                 inside the device's Present, its font is a D3DX9 font, and --shots\n"
    "                 reads the back buffer back (under Wine it needs a display: xvfb-run)\n"

    "  --help         show this text\n"
    "\n"
    "Exit status: 0 success, 2 bad scenario or arguments, 1 anything else.\n";

struct Arguments {
  bool version = false;
  std::string scenario;
  std::string trace;
  std::string shots;
  std::string plugin;
  std::string gif;
  bool direct3d = false;
  bool live = false;
};

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

Arguments parseArguments(int argc, char** argv) {
  Arguments args;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](const char* option) -> std::string {
      if (i + 1 >= argc) throw UsageError(std::string(option) + " needs a value");
      return argv[++i];
    };
    if (arg == "--trace") {
      args.trace = value("--trace");
    } else if (arg == "--shots") {
      args.shots = value("--shots");
      if (args.shots.empty()) throw UsageError("--shots needs a directory");
    } else if (arg == "--d3d") {
      args.direct3d = true;
    } else if (arg == "--plugin") {
      args.plugin = value("--plugin");
    } else if (arg == "--gif") {
      args.gif = value("--gif");
      if (args.gif.empty()) throw UsageError("--gif needs a file");
    } else if (arg == "--live") {
      args.live = true;
    } else if (arg == "--version") {
      args.version = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      throw UsageError("unknown option " + arg);
    } else if (args.scenario.empty()) {
      args.scenario = arg;
    } else {
      throw UsageError("more than one scenario: " + args.scenario + " and " + arg);
    }
  }
  if (args.live && !args.gif.empty()) throw UsageError("--gif records a batch run, not --live");
  return args;
}

constexpr char kStdin[] = "-";
constexpr char kStdinName[] = "<stdin>";  // as messages name it
constexpr char kDemoName[] = "examples/demo.json (built in)";

std::string readFile(const std::string& path) {
  if (path == kStdin) {
#if defined(_WIN32)
    _setmode(_fileno(stdin), _O_BINARY);  // every byte as it is: no end at a Ctrl-Z, no CR dropped
#endif
    std::ostringstream text;
    text << std::cin.rdbuf();
    if (std::cin.bad()) throw UsageError("cannot read the scenario from standard input");
    return text.str();
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw UsageError("cannot read the scenario " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Pictures are written only where --shots asks for them; a scenario that captures some is told so.
void noteUnwrittenPictures(const sim::Scenario& scenario) {
  long captures = 0;
  for (const sim::Step& step : scenario.steps)
    captures += step.capture && step.repeat > 0 ? 1 : 0;
  if (captures == 0) return;
  std::cerr << "quorvel-sim: note: the scenario captures " << captures
            << (captures == 1 ? " picture" : " pictures") << ", which only --shots DIR writes\n";
}

void printSummary(const sim::RunResult& result) {
  for (const std::string& line : result.console)
    std::cout << "console: " << line << '\n';
  long total = 0;
  for (const auto& [call, count] : result.calls)
    total += count;
  std::cout << "trace: " << result.frames << " frames, " << total << " calls";
  for (const auto& [call, count] : result.calls)
    std::cout << ", " << call << " " << count;
  std::cout << '\n';
  for (const std::string& picture : result.pictures)
    std::cout << "picture: " << picture << '\n';
  if (!result.gifPath.empty()) {
    std::cout << "gif: " << result.gifPath << ", " << result.gifFrames << " frames, "
              << result.gifMs << " ms, " << result.gifBytes << " bytes\n";
  }
}

// This program's version, then the plugin's: "plugin VERSION (PATH)".
int printVersions(const Arguments& args) {
  const std::string path = args.plugin.empty() ? sim::defaultPluginPath() : args.plugin;
  std::cout << "quorvel-sim " << QUORVEL_VERSION << std::endl;
  try {
    const std::string version = sim::pluginVersion(path);
    std::cout << "plugin " << version << " (" << path << ")\n";
  } catch (const std::exception& error) {
    std::cerr << "quorvel-sim: " << error.what() << " (" << path << ")\n";
    return kExitFailure;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
      std::cout << kUsage;
      return 0;
    }
  }
  Arguments args;
  sim::Scenario scenario;
  try {
    args = parseArguments(argc, argv);
    if (args.version) return printVersions(args);
    if (args.scenario.empty()) {
      scenario = sim::readScenario(sim::demoScenario(), kDemoName);
    } else {
      scenario = sim::readScenario(readFile(args.scenario),
                                   args.scenario == kStdin ? kStdinName : args.scenario);
    }
  } catch (const sim::ScenarioError& error) {
    std::cerr << "quorvel-sim: " << error.what() << '\n';
    return kExitUsage;
  } catch (const UsageError& error) {
    std::cerr << "quorvel-sim: " << error.what() << " (see --help)\n";
    return kExitUsage;
  }

  try {
    std::ofstream traceFile;
    sim::RunOptions options;
    options.pluginPath = args.plugin.empty() ? sim::defaultPluginPath() : args.plugin;
    // The demo is there to be looked at: it always makes its pictures.
    const bool demoShots = args.shots.empty() && args.scenario.empty() && !args.live &&
                           (QUORVEL_PICTURES != 0 || args.direct3d);
    options.shotsDir = demoShots ? kDemoShots : args.shots;
    options.gifPath = args.gif;
    options.direct3d = args.direct3d;
    options.live = args.live && args.direct3d;  // the Windows build's live window
    if (args.trace == "-") {
#if defined(_WIN32)
      _setmode(_fileno(stdout), _O_BINARY);  // the trace's bytes as they are, "\n" line ends
#endif
      options.trace = &std::cout;
    } else if (!args.trace.empty()) {
      traceFile.open(args.trace, std::ios::binary | std::ios::trunc);
      if (!traceFile) throw std::runtime_error("cannot write the trace " + args.trace);
      options.trace = &traceFile;
    }
    if (options.shotsDir.empty() && !args.scenario.empty()) noteUnwrittenPictures(scenario);
    // Without a scenario the window opens on the demo's host, for the player to drive.
    if (args.live && args.scenario.empty()) scenario.steps.clear();
    const sim::RunResult result = args.live && !args.direct3d ? sim::runLive(scenario, options)
                                                              : sim::runScenario(scenario, options);
    if (traceFile.is_open()) {
      traceFile.close();
      if (!traceFile) throw std::runtime_error("cannot write the trace " + args.trace);
    }
    if (args.trace != "-") printSummary(result);
  } catch (const sim::ScenarioError& error) {
    std::cerr << "quorvel-sim: " << error.what() << '\n';
    return kExitUsage;
  } catch (const sim::SetupError& error) {
    std::cerr << "quorvel-sim: " << error.what() << '\n';
    return kExitUsage;
  } catch (const std::exception& error) {
    std::cerr << "quorvel-sim: " << error.what() << '\n';
    return kExitFailure;
  }
  return 0;
}
