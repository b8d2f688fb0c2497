// quorvel-sim: runs a scenario (or the built-in demo) against the plugin in the simulated host.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

#if defined(_WIN32)
#include "d3d/d3d_frame_window.h"
#endif
#include "live/live_run.h"
#include "runner/demo.h"
#include "runner/output_file.h"
#include "runner/output_names.h"
#include "runner/plugin_version.h"
#include "runner/run.h"
#include "runner/scenario.h"
#include "runner/temporary_files.h"

namespace {

constexpr int kExitEnvironment = 1;
constexpr int kExitUsage = 2;
constexpr char kDemoShots[] = "quorvel-sim-out";  // the demo's pictures, from the working directory

constexpr char kUsage[] =
    "usage: quorvel-sim [SCENARIO|-] [--trace FILE|-] [--shots DIR] [--gif FILE] [--live]\n"
    "                   [--plugin PATH] [--ini FILE] [--d3d]\n"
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
    "  --plugin PATH  the plugin module to load, a path from the working directory (never\n"
    "                 looked up on the library path; default: the one beside this program)\n"
    "  --version      show this program's version and that of the plugin it would load\n"
    "  --ini FILE     run the plugin as if FILE were the quorvel.ini beside it, to see its\n"
    "                 settings before copying it into the game\n"
    "  --d3d          Windows build: a real window and Direct3D 9 device; the plugin draws\n"
    "                 inside the device's Present, its font is a D3DX9 font, and --shots\n"
    "                 reads the back buffer back (under Wine it needs a display: xvfb-run)\n"
    "  --help         show this text\n"
    "\n"
    "The trace file, each picture and the GIF appear complete or not at all: a failed or\n"
    "interrupted run leaves a file of that name as it was (a link: the file it leads to),\n"
    "and a replaced file keeps its permissions. An output that names a device, a FIFO,\n"
    "/dev/stdout or /dev/fd/N (NUL or CON on Windows) is written in place, never replaced.\n"
    "On a terminal, a long run shows its progress on stderr.\n"
    "\n"
    "Exit status:\n"
    "  0  success\n"
    "  2  bad arguments or a bad scenario: an unknown option, a missing or empty value, two\n"
    "     outputs on one file, an output on the scenario, its font, the plugin or the --ini\n"
    "     file, a scenario that cannot be read or is wrong, a font file it names that is not\n"
    "     one, a settings file (--ini) that cannot be read\n"
    "  1  the environment: an output that cannot be written (the trace, standard output, the\n"
    "     pictures' directory), a plugin that cannot be loaded, no display for --live,\n"
    "     memory that runs out\n"
    "  128+N  ended by signal N (SIGINT, SIGTERM, SIGHUP), the temporary files removed\n"
    "Every failure but a signal writes one line to stderr.\n";

// Running out of memory: the first failed allocation frees a reserve and throws, so that the
// unwinding (whose destructors may allocate: the JSON reader's do) reaches main's one line. A
// failure after that writes the line itself and ends the process.
constexpr std::size_t kMemoryReserve = std::size_t{16} << 20U;  // bytes
char* memoryReserve = nullptr;
const char* memoryPhase = "reading the scenario";

void onOutOfMemory() {
  if (memoryReserve != nullptr) {
    delete[] memoryReserve;
    memoryReserve = nullptr;
    throw std::bad_alloc();
  }
  std::fprintf(stderr, "quorvel-sim: out of memory while %s\n", memoryPhase);
  std::fflush(stderr);
  std::_Exit(kExitEnvironment);
}

struct Arguments {
  bool version = false;
  std::string scenario;
  std::optional<std::string> trace;
  std::string shots;
  std::optional<std::string> plugin;
  std::string gif;
  std::string ini;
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
    auto value = [&](const char* option, const char* empty) -> std::string {
      if (i + 1 >= argc) throw UsageError(std::string(option) + " needs a value");
      std::string given = argv[++i];
      if (given.empty()) throw UsageError(std::string(option) + " needs " + empty);
      return given;
    };
    if (arg == "--trace") {
      args.trace = value("--trace", "a file, or - for standard output");
    } else if (arg == "--shots") {
      args.shots = value("--shots", "a directory");
    } else if (arg == "--d3d") {
      args.direct3d = true;
    } else if (arg == "--plugin") {
      args.plugin = value("--plugin", "a path");
    } else if (arg == "--gif") {
      args.gif = value("--gif", "a file");
    } else if (arg == "--ini") {
      args.ini = value("--ini", "a file");
    } else if (arg == "--live") {
      args.live = true;
    } else if (arg == "--version") {
      args.version = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      throw UsageError("unknown option " + arg);
    } else if (args.scenario.empty()) {
      args.scenario = arg;
      if (args.scenario.empty()) throw UsageError("the scenario needs a path");
    } else {
      throw UsageError("more than one scenario: " + args.scenario + " and " + arg);
    }
  }
  if (args.live && !args.gif.empty()) throw UsageError("--gif records a batch run, not --live");
    // What this build cannot do is a bad argument, found before anything runs.
#if defined(_WIN32)
  if (args.live && !args.direct3d) throw UsageError("--live needs --d3d in this build");
#else
  if (args.direct3d) throw UsageError("--d3d: Direct3D 9 is only in the Windows build");
#endif
  if (QUORVEL_PICTURES == 0 && !args.shots.empty() && !args.direct3d)
    throw UsageError("--shots: pictures are not available in this build");
  if (QUORVEL_PICTURES == 0 && !args.gif.empty())
    throw UsageError("--gif: pictures are not available in this build");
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
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored))
    throw UsageError("cannot read the scenario " + path + ": it is a directory");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw UsageError("cannot read the scenario " + path);
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw UsageError("cannot read the scenario " + path);
  return text.str();
}

// Read by the plugin at its start, long after the run began: a file it cannot read is found now.
void checkSettingsFile(const std::string& path) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored))
    throw UsageError("cannot read the settings file " + path + ": it is a directory");
  if (!std::ifstream(path, std::ios::binary))
    throw UsageError("cannot read the settings file " + path);
}

bool stderrIsTerminal() {
#if defined(_WIN32)
  return _isatty(_fileno(stderr)) != 0;
#else
  return isatty(STDERR_FILENO) != 0;
#endif
}

// The progress line: on a terminal only, once a run has taken a second, rewritten in place at
// most a few times a second, and wiped before anything else is written to stderr.
class ProgressLine {
 public:
  ProgressLine() : enabled_(stderrIsTerminal()), start_(Clock::now()), last_(start_) {}
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;
  ~ProgressLine() { wipe(); }

  void update(std::uint64_t done, std::uint64_t total) {
    if (!enabled_) return;
    const Clock::time_point now = Clock::now();
    if (now - start_ < kFirstAfter || now - last_ < kEvery) return;
    last_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    char line[160];
    const int length = std::snprintf(
        line, sizeof line, "quorvel-sim: frame %llu of %llu, %.0f frames/s, %.0f%%",
        static_cast<unsigned long long>(done), static_cast<unsigned long long>(total),
        static_cast<double>(done) / seconds,
        total > 0 ? 100.0 * static_cast<double>(done) / static_cast<double>(total) : 100.0);
    const int shown = length < 0 ? 0 : std::min(length, static_cast<int>(sizeof line) - 1);
    std::fprintf(stderr, "\r%s%*s", line, width_ > shown ? width_ - shown : 0, "");
    std::fflush(stderr);
    width_ = std::max(width_, shown);
  }

  void wipe() {
    if (width_ == 0) return;
    std::fprintf(stderr, "\r%*s\r", width_, "");
    std::fflush(stderr);
    width_ = 0;
  }

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kFirstAfter{1000};
  static constexpr std::chrono::milliseconds kEvery{250};
  bool enabled_;
  Clock::time_point start_;
  Clock::time_point last_;
  int width_ = 0;
};

// Pictures are written only where --shots asks for them; a scenario that captures some is told so.
void noteUnwrittenPictures(const sim::Scenario& scenario) {
  long captures = 0;
  for (const sim::Step& step : scenario.steps)
    captures += step.capture() && step.repeat > 0 ? 1 : 0;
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
  if (!result.window.empty()) std::cout << result.window << '\n';
  if (!result.gifPath.empty()) {
    std::cout << "gif: " << result.gifPath << ", " << result.gifFrames << " frames, "
              << result.gifMs << " ms, " << result.gifBytes << " bytes\n";
  }
}

// This program's version, then the plugin's: "plugin VERSION (PATH)".
int printVersions(const Arguments& args) {
  const std::string path = args.plugin ? *args.plugin : sim::defaultPluginPath();
  std::cout << "quorvel-sim " << QUORVEL_VERSION << std::endl;
  try {
    const std::string version = sim::pluginVersion(path);
    std::cout << "plugin " << version << " (" << path << ")\n";
  } catch (const std::exception& error) {
    std::cerr << "quorvel-sim: " << error.what() << " (" << path << ")\n";
    return kExitEnvironment;
  }
  return 0;
}

void flushStandardOutput(const char* what) {
  std::cout.flush();
  if (!std::cout)
    throw sim::OutputError(std::string("cannot write ") + what + " to standard output");
}

std::string pluginPath(const Arguments& args) {
  return args.plugin ? *args.plugin : sim::defaultPluginPath();
}

std::string shotsDir(const Arguments& args) {
  // The demo is there to be looked at: it always makes its pictures.
  const bool demoShots = args.shots.empty() && args.scenario.empty() && !args.live &&
                         (QUORVEL_PICTURES != 0 || args.direct3d);
  return demoShots ? kDemoShots : args.shots;
}

// Two outputs on one file, or an output on what the run reads, is found before anything runs.
void checkOutputs(const Arguments& args, const sim::Scenario& scenario) {
  std::vector<sim::NamedFile> outputs;
  if (args.trace) {
    outputs.push_back(*args.trace == "-" ? sim::NamedFile{"--trace", "standard output", 1}
                                         : sim::NamedFile{"--trace", *args.trace});
  }
  if (!args.gif.empty()) outputs.push_back({"--gif", args.gif});
  const std::filesystem::path shots = shotsDir(args);
  for (const sim::Step& step : scenario.steps) {
    if (shots.empty() || !step.capture()) continue;
    outputs.push_back({"--shots", (shots / (*step.capture() + ".png")).string()});
  }
  std::vector<sim::NamedFile> inputs;
  if (args.scenario == kStdin) {
    inputs.push_back({"the scenario", kStdinName, 0});
  } else if (!args.scenario.empty()) {
    inputs.push_back({"the scenario", args.scenario});
  }
  if (!scenario.fontFile.empty()) inputs.push_back({"the font", scenario.fontFile});
  inputs.push_back({"the plugin", pluginPath(args)});
  if (!args.ini.empty()) inputs.push_back({"the settings file", args.ini});
  const std::string clash = sim::findClash(outputs, inputs);
  if (!clash.empty()) throw UsageError(clash);
}

// Runs the scenario with the outputs the arguments ask for; throws as runScenario does.
void run(const Arguments& args, sim::Scenario& scenario, ProgressLine& progress) {
  sim::RunOptions options;
  options.pluginPath = pluginPath(args);
  options.shotsDir = shotsDir(args);
  options.gifPath = args.gif;
  options.iniPath = args.ini;
#if defined(_WIN32)
  if (args.direct3d) options.openWindow = sim::d3d::openFrameWindow;
#endif
  options.live = args.live && args.direct3d;  // the Windows build's live window
  options.progress = [&](std::uint64_t done, std::uint64_t total) { progress.update(done, total); };
  const bool toStandardOutput = args.trace && *args.trace == "-";
  std::optional<sim::OutputFile> traceFile;
  if (toStandardOutput) {
#if defined(_WIN32)
    _setmode(_fileno(stdout), _O_BINARY);  // the trace's bytes as they are, "\n" line ends
#endif
    options.trace = &std::cout;
    options.traceName = "to standard output";
  } else if (args.trace) {
    traceFile.emplace(*args.trace, "the trace");
    options.trace = &traceFile->stream();
    options.traceName = *args.trace;
  }
  if (options.shotsDir.empty() && !args.scenario.empty()) noteUnwrittenPictures(scenario);
  // Without a scenario the window opens on the demo's host, for the player to drive.
  if (args.live && args.scenario.empty()) scenario.steps.clear();
  const sim::RunResult result = args.live && !args.direct3d ? sim::runLive(scenario, options)
                                                            : sim::runScenario(scenario, options);
  progress.wipe();
  for (const std::string& note : result.notes)
    std::cerr << "quorvel-sim: note: " << note << '\n';
  if (traceFile) traceFile->commit();
  if (toStandardOutput) {
    flushStandardOutput("the trace");
  } else {
    printSummary(result);
    flushStandardOutput("the summary");
  }
}

// The one line of a failure, after the progress line is wiped.
int fail(ProgressLine& progress, int status, const char* prefix, const char* what) {
  progress.wipe();
  std::cerr << prefix << what << '\n';
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
      std::cout << kUsage;
      std::cout.flush();
      if (!std::cout) {
        std::cerr << "quorvel-sim: cannot write the help to standard output\n";
        return kExitEnvironment;
      }
      return 0;
    }
  }
  sim::removeTemporaryFilesOnSignals();
  memoryReserve = new char[kMemoryReserve];
  std::set_new_handler(onOutOfMemory);
  ProgressLine progress;
  Arguments args;
  sim::Scenario scenario;
  try {
    args = parseArguments(argc, argv);
    if (args.version) return printVersions(args);
    if (!args.ini.empty()) checkSettingsFile(args.ini);
    if (args.scenario.empty()) {
      scenario = sim::readScenario(sim::demoScenario(), kDemoName);
    } else {
      scenario = sim::readScenario(readFile(args.scenario),
                                   args.scenario == kStdin ? kStdinName : args.scenario);
    }
    checkOutputs(args, scenario);
  } catch (const sim::ScenarioError& error) {
    return fail(progress, kExitUsage, "quorvel-sim: ", error.what());
  } catch (const UsageError& error) {
    std::cerr << "quorvel-sim: " << error.what() << " (see --help)\n";
    return kExitUsage;
  } catch (const std::bad_alloc&) {
    return fail(progress, kExitEnvironment, "quorvel-sim: out of memory while ", memoryPhase);
  }

  memoryPhase = "running the scenario";
  try {
    run(args, scenario, progress);
  } catch (const sim::ScenarioError& error) {
    return fail(progress, kExitUsage, "quorvel-sim: ", error.what());
  } catch (const std::bad_alloc&) {
    return fail(progress, kExitEnvironment, "quorvel-sim: out of memory while ", memoryPhase);
  } catch (const std::exception& error) {
    return fail(progress, kExitEnvironment, "quorvel-sim: ", error.what());
  }
  return 0;
}
