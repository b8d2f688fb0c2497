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

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

#include "runner/demo.h"
#include "runner/output_file.h"
#include "runner/run.h"
#include "runner/scenario.h"

namespace {

constexpr int kExitEnvironment = 1;
constexpr int kExitUsage = 2;
constexpr char kDemoShots[] = "quorvel-sim-out";  // the demo's pictures, from the working directory

constexpr char kUsage[] =
    "usage: quorvel-sim [SCENARIO] [--trace FILE|-] [--shots DIR] [--plugin PATH]\n"
    "\n"
    "Runs a scenario file against the Quorvel plugin in the simulated SAMPFUNCS host, or a\n"
    "built-in demo when no scenario is given.\n"
    "\n"
    "  --trace FILE   write the trace (JSON Lines) to FILE, or to standard output with -\n"
    "  --shots DIR    write DIR/NAME.png for every step with \"capture\": \"NAME\"; the demo\n"
    "                 writes its pictures to ./quorvel-sim-out unless DIR is given\n"
    "  --plugin PATH  the plugin module to load, a path from the working directory (never\n"
    "                 looked up on the library path; default: the one beside this program)\n"
    "  --help         show this text\n"
    "\n"
    "The trace file and each picture appear complete or not at all: a failed run leaves a\n"
    "file of that name as it was. On a terminal, a long run shows its progress on stderr.\n"
    "\n"
    "Exit status:\n"
    "  0  success\n"
    "  2  bad arguments or a bad scenario: an unknown option, a missing or empty value, a\n"
    "     scenario that cannot be read or is wrong, a font file it names that is not one\n"
    "  1  the environment: an output that cannot be written (the trace, standard output, the\n"
    "     pictures' directory), a plugin that cannot be loaded, memory that runs out\n"
    "Every failure writes one line to stderr.\n";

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
  std::string scenario;
  std::optional<std::string> trace;
  std::string shots;
  std::optional<std::string> plugin;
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
      if (QUORVEL_PICTURES == 0)
        throw UsageError("--shots: pictures are not available in this build");
    } else if (arg == "--plugin") {
      args.plugin = value("--plugin", "a path");
    } else if (arg.size() > 1 && arg[0] == '-') {
      throw UsageError("unknown option " + arg);
    } else if (args.scenario.empty()) {
      args.scenario = arg;
      if (args.scenario.empty()) throw UsageError("the scenario needs a path");
    } else {
      throw UsageError("more than one scenario: " + args.scenario + " and " + arg);
    }
  }
  return args;
}

std::string readFile(const std::string& path) {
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
}

void flushStandardOutput(const char* what) {
  std::cout.flush();
  if (!std::cout)
    throw sim::OutputError(std::string("cannot write ") + what + " to standard output");
}

// Runs the scenario with the outputs the arguments ask for; throws as runScenario does.
void run(const Arguments& args, const sim::Scenario& scenario, ProgressLine& progress) {
  sim::RunOptions options;
  options.pluginPath = args.plugin ? *args.plugin : sim::defaultPluginPath();
  // The demo is there to be looked at: it always makes its pictures.
  const bool demoShots = args.shots.empty() && args.scenario.empty() && QUORVEL_PICTURES != 0;
  options.shotsDir = demoShots ? kDemoShots : args.shots;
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
  const sim::RunResult result = sim::runScenario(scenario, options);
  progress.wipe();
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
  memoryReserve = new char[kMemoryReserve];
  std::set_new_handler(onOutOfMemory);
  ProgressLine progress;
  Arguments args;
  sim::Scenario scenario;
  try {
    args = parseArguments(argc, argv);
    scenario = sim::readScenario(args.scenario.empty() ? std::string(sim::demoScenario())
                                                       : readFile(args.scenario));
  } catch (const sim::ScenarioError& error) {
    return fail(progress, kExitUsage, "", error.what());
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
    return fail(progress, kExitUsage, "", error.what());
  } catch (const std::bad_alloc&) {
    return fail(progress, kExitEnvironment, "quorvel-sim: out of memory while ", memoryPhase);
  } catch (const std::exception& error) {
    return fail(progress, kExitEnvironment, "quorvel-sim: ", error.what());
  }
  return 0;
}
