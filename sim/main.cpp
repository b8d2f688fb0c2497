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
#include "options.h"
#include "runner/demo.h"
#include "runner/output_file.h"
#include "runner/output_names.h"
#include "runner/plugin_version.h"
#include "runner/run.h"
#include "runner/scenario.h"
#include "runner/temporary_files.h"

namespace {

// Turns the command line into one run of a scenario with its outputs, and failures into an exit
// status and a line on stderr. main answers --help first, arms the signal clean-up and the memory
// reserve, then parses the arguments, reads the scenario and checks the outputs for clashes, all
// before run starts the simulation. run fills the options, runs the scenario, commits the trace
// file and prints the summary. The steps report trouble by throwing, and main maps the exception's
// type to a status. The out-of-memory handler shares two globals with main: the reserve and the
// name of the current phase.
constexpr int kExitEnvironment = 1;
constexpr int kExitUsage = 2;
constexpr char kDemoShots[] = "quorvel-sim-out";  // the demo's pictures, from the working directory

// Running out of memory: the first failed allocation frees a reserve and throws, so that the
// unwinding (whose destructors may allocate: the JSON reader's do) reaches main's one line. A
// failure after that writes the line itself and ends the process.
constexpr std::size_t kMemoryReserve = std::size_t{16} << 20U;  // bytes
// Null before main allocates it and again once the handler has released it; a null here makes the
// next failed allocation end the process.
char* memoryReserve = nullptr;
// Completes the message "out of memory while ..."; main changes it once the scenario has been read
// and checked.
const char* memoryPhase = "reading the scenario";

// Installed as the new-handler, which operator new calls when an allocation fails and, if the
// handler returns, calls again after each failed retry. It therefore has to throw or end the
// process; the reserve decides which.
void onOutOfMemory() {
  if (memoryReserve != nullptr) {
    delete[] memoryReserve;
    // Cleared before the throw, so that an allocation failing during the unwinding takes the other
    // branch instead of freeing the block twice.
    memoryReserve = nullptr;
    throw std::bad_alloc();
  }
  std::fprintf(stderr, "quorvel-sim: out of memory while %s\n", memoryPhase);
  // _Exit runs no destructors and need not flush the streams, so the message is flushed by hand.
  std::fflush(stderr);
  std::_Exit(kExitEnvironment);
}

using sim::cli::Arguments;
using sim::cli::UsageError;

constexpr char kStdin[] = "-";
constexpr char kStdinName[] = "<stdin>";  // as messages name it
constexpr char kDemoName[] = "examples/demo.json (built in)";

// The most bytes read of each input: a scenario grows with its steps, a settings file is a few
// lines. Each is read once, as a stream, so that a pipe, a FIFO or a device reads as a file does.
constexpr std::size_t kMostScenarioBytes = std::size_t{1} << 30U;
constexpr std::size_t kMostSettingsBytes = std::size_t{1} << 20U;

// Parsed as it is read: the first fault ends the reading.
sim::Scenario readScenarioInput(const std::string& path) {
  if (path == kStdin) {
#if defined(_WIN32)
    _setmode(_fileno(stdin), _O_BINARY);  // every byte as it is: no end at a Ctrl-Z, no CR dropped
#endif
    return sim::readScenario(std::cin, kStdinName, kMostScenarioBytes);
  }
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored))
    throw UsageError("cannot read the scenario " + path + ": it is a directory");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw UsageError("cannot read the scenario " + path);
  return sim::readScenario(in, path, kMostScenarioBytes);
}

// Read by the plugin at its start, long after the run began: read now, once, and handed to it.
std::string readSettingsFile(const std::string& path) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored))
    throw UsageError("cannot read the settings file " + path + ": it is a directory");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw UsageError("cannot read the settings file " + path);
  std::string bytes;
  char block[4096];
  while (in.read(block, sizeof block) || in.gcount() > 0) {
    bytes.append(block, static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > kMostSettingsBytes) {
      throw UsageError("the settings file " + path + " is larger than " +
                       std::to_string(kMostSettingsBytes) + " bytes");
    }
  }
  if (in.bad()) throw UsageError("cannot read the settings file " + path);
  return bytes;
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
  // last_ is initialised from start_, which works because start_ is declared before it.
  ProgressLine() : enabled_(stderrIsTerminal()), start_(Clock::now()), last_(start_) {}
  // Not copyable: width_ describes what stands on the one terminal, and a copy's destructor would
  // wipe it again.
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;
  ~ProgressLine() { wipe(); }

  // Called through the run's progress callback with the frames done and the total. Calls that come
  // too early cost a clock reading and print nothing.
  void update(std::uint64_t done, std::uint64_t total) {
    if (!enabled_) return;
    const Clock::time_point now = Clock::now();
    // Past this line at least one second has gone by since the start, so the division by seconds
    // below cannot be by zero.
    if (now - start_ < kFirstAfter || now - last_ < kEvery) return;
    last_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    char line[160];
    const int length = std::snprintf(
        line, sizeof line, "quorvel-sim: frame %llu of %llu, %.0f frames/s, %.0f%%",
        static_cast<unsigned long long>(done), static_cast<unsigned long long>(total),
        static_cast<double>(done) / seconds,
        total > 0 ? 100.0 * static_cast<double>(done) / static_cast<double>(total) : 100.0);
    // snprintf returns the length it wanted, which can exceed the buffer, or a negative number on
    // an error; shown is what the buffer can really hold, at most 159 characters.
    const int shown = length < 0 ? 0 : std::min(length, static_cast<int>(sizeof line) - 1);
    // The carriage return starts the line over, and the padding covers what a longer line left
    // behind: with width_ 60 and 57 characters shown, three spaces follow.
    std::fprintf(stderr, "\r%s%*s", line, width_ > shown ? width_ - shown : 0, "");
    std::fflush(stderr);
    // Keeps the widest line so far, not the latest, so that wipe blanks every column that was
    // used.
    width_ = std::max(width_, shown);
  }

  // Blanks the line and returns to its start. It may be called any number of times: with width_ at
  // 0 it writes nothing, so a stderr that is no terminal never receives control characters.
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
  // The widest progress text since the last wipe; 0 when there is nothing to blank.
  int width_ = 0;
};

// Pictures are written only where --shots asks for them; a scenario that captures some is told so.
void noteUnwrittenPictures(const sim::Scenario& scenario) {
  // Counts steps, not repeats: a step that captures counts once however often it repeats, and not
  // at all when its repeat is 0.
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
  // std::endl flushes, so this version is out before the plugin is looked at and before an error
  // about it reaches stderr.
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

// Output to std::cout is buffered, so a failed write may show only at the flush. The stream's
// error state stays set, so this one check also catches failures of earlier writes.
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
  const bool demoShots = !args.shots && args.scenario.empty() && !args.live &&
                         (QUORVEL_PICTURES != 0 || args.direct3d);
  return demoShots ? kDemoShots : args.shots.value_or("");
}

// Two outputs on one file, or an output on what the run reads, is found before anything runs.
void checkOutputs(const Arguments& args, const sim::Scenario& scenario) {
  std::vector<sim::NamedFile> outputs;
  if (args.trace) {
    outputs.push_back(*args.trace == "-" ? sim::NamedFile{"--trace", "standard output", 1}
                                         : sim::NamedFile{"--trace", *args.trace});
  }
  if (args.gif) outputs.push_back({"--gif", *args.gif});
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
  if (args.ini) inputs.push_back({"the settings file", *args.ini});
  const std::string clash = sim::findClash(outputs, inputs);
  if (!clash.empty()) throw UsageError(clash);
}

// Runs the scenario with the outputs the arguments ask for; throws as runScenario does.
void run(const Arguments& args, const std::optional<std::string>& iniText, sim::Scenario& scenario,
         ProgressLine& progress) {
  sim::RunOptions options;
  options.pluginPath = pluginPath(args);
  options.shotsDir = shotsDir(args);
  options.gifPath = args.gif.value_or("");
  options.iniText = iniText;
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
  // The prefix and the message are written as two separate strings, so the caller need not
  // allocate to join them; this also serves the out-of-memory handlers.
  progress.wipe();
  std::cerr << prefix << what << '\n';
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (sim::cli::asksForHelp(argc, argv)) {
    std::cout << sim::cli::usage();
    std::cout.flush();
    if (!std::cout) {
      std::cerr << "quorvel-sim: cannot write the help to standard output\n";
      return kExitEnvironment;
    }
    return 0;
  }
  sim::removeTemporaryFilesOnSignals();
  memoryReserve = new char[kMemoryReserve];
  std::set_new_handler(onOutOfMemory);
  ProgressLine progress;
  Arguments args;
  std::optional<std::string> iniText;
  sim::Scenario scenario;
  try {
    args = sim::cli::parseArguments(argc, argv);
    if (args.version) return printVersions(args);
    if (args.ini) iniText = readSettingsFile(*args.ini);
    scenario = args.scenario.empty() ? sim::readScenario(sim::demoScenario(), kDemoName)
                                     : readScenarioInput(args.scenario);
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
    run(args, iniText, scenario, progress);
  } catch (const sim::ScenarioError& error) {
    return fail(progress, kExitUsage, "quorvel-sim: ", error.what());
  } catch (const std::bad_alloc&) {
    return fail(progress, kExitEnvironment, "quorvel-sim: out of memory while ", memoryPhase);
  } catch (const std::exception& error) {
    return fail(progress, kExitEnvironment, "quorvel-sim: ", error.what());
  }
  return 0;
}
