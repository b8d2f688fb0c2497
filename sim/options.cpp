// quorvel-sim's options, their parser and the help made from them.
#include "options.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace sim::cli {
namespace {

// Which command lines an option belongs to.
enum Mode : unsigned {
  // One bit per kind of command line, so that an option good for both carries kRun | kVersion, as
  // --plugin does.
  kRun = 1U,      // a scenario's run
  kVersion = 2U,  // --version
};

// A row sets either value or flag and leaves the other null. parseArguments picks between them by
// whether argument is empty, so a row with an argument must set value and a row without one must
// set flag.
struct Option {
  std::string_view name;
  std::string_view argument;  // as the synopsis names it; empty: a switch
  std::string_view lacks;     // what an empty value is refused for lacking
  unsigned modes;             // none: --help, which goes with anything
  std::optional<std::string> Arguments::*value;
  bool Arguments::*flag;
  // The last line needs its break too: usage() cuts the text at each '\n', and its loop would make
  // no headway on a rest that has none.
  std::string_view help;  // its lines, each ending in a line break
};

// In the synopsis' order, which is the help's.
constexpr Option kOptions[] = {
    {"--trace", "FILE|-", "a file, or - for standard output", kRun, &Arguments::trace, nullptr,
     "write the trace (JSON Lines) to FILE, or to standard output with -\n"},
    {"--shots", "DIR", "a directory", kRun, &Arguments::shots, nullptr,
     "write DIR/NAME.png for every step with \"capture\": \"NAME\"; the demo\n"
     "writes its pictures to ./quorvel-sim-out unless DIR is given\n"},
    {"--gif", "FILE", "a file", kRun, &Arguments::gif, nullptr,
     "write the run as an animated GIF: each picture that differs from the\n"
     "one before, shown for the simulated time until the next\n"},
    {"--live", "", "", kRun, nullptr, &Arguments::live,
     "play the scenario's steps, then go on live in a window: the clock runs\n"
     "in real time and the mouse and keyboard drive the game (F1 shows the\n"
     "keys); without a scenario, the demo's set-up without its steps. In the\n"
     "Windows build, with --d3d\n"},
    {"--plugin", "PATH", "a path", kRun | kVersion, &Arguments::plugin, nullptr,
     "the plugin module to load, a path from the working directory (never\n"
     "looked up on the library path; default: the one beside this program)\n"},
    {"--ini", "FILE", "a file", kRun, &Arguments::ini, nullptr,
     "run the plugin as if FILE were the quorvel.ini beside it, to see its\n"
     "settings before copying it into the game\n"},
    {"--d3d", "", "", kRun, nullptr, &Arguments::direct3d,
     "Windows build: a real window and Direct3D 9 device; the plugin draws\n"
     "inside the device's Present, its font is a D3DX9 font, and --shots\n"
     "reads the back buffer back (under Wine it needs a display: xvfb-run)\n"},
    {"--version", "", "", kVersion, nullptr, &Arguments::version,
     "show this program's version and that of the plugin it would load\n"},
    {"--help", "", "", 0U, nullptr, &Arguments::help, "show this text (also -h)\n"},
};

constexpr std::string_view kProgram = "quorvel-sim";
constexpr std::string_view kScenario = "[SCENARIO|-]";
// A line holds at most 89 characters, unless a single item is too long to fit after the indent.
constexpr std::size_t kWidth = 90;  // the synopsis wraps before this column

constexpr char kAbout[] =
    "Runs a scenario file (- reads it from standard input) against the Quorvel plugin in the\n"
    "simulated SAMPFUNCS host, or the built-in demo (examples/demo.json) when no scenario is\n"
    "given. docs/scenarios.md describes the file, docs/trace.md the trace.\n";

// The statuses 1 and 2 are kExitEnvironment and kExitUsage in main.cpp; a change there has to be
// made here as well.
constexpr char kOutputsAndStatus[] =
    "The trace file, each picture and the GIF appear complete or not at all: a failed or\n"
    "interrupted run leaves a file of that name as it was (a link: the file it leads to),\n"
    "and a replaced file keeps its permissions. An output that names a device, a FIFO,\n"
    "/dev/stdout or /dev/fd/N (NUL or CON on Windows) is written in place, never replaced.\n"
    "On a terminal, a long run shows its progress on stderr.\n"
    "\n"
    "Exit status:\n"
    "  0  success\n"
    "  2  bad arguments or a bad scenario: an unknown option, an option given twice, a\n"
    "     missing or empty value, two outputs on one file, an output on the scenario, its\n"
    "     font, the plugin or the --ini file, a scenario or settings file that cannot be\n"
    "     read, is too large or is wrong, a font file it names that is not one\n"
    "  1  the environment: an output that cannot be written (the trace, standard output, the\n"
    "     pictures' directory), a plugin that cannot be loaded, no display for --live,\n"
    "     memory that runs out\n"
    "  128+N  ended by signal N (SIGINT, SIGTERM, SIGHUP), the temporary files removed\n"
    "Every failure but a signal writes one line to stderr.\n";

// Matches the whole name only, so neither a shortened name nor --trace=FILE is found. The pointer
// leads into kOptions, which gives each option one address that parseArguments can compare.
const Option* findOption(std::string_view name) {
  for (const Option& option : kOptions) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

// The name with its argument, as in "--gif FILE". The synopsis and the option list both take it
// from here, and usage() measures its column by it.
std::string spelled(const Option& option) {
  std::string text(option.name);
  if (!option.argument.empty()) text.append(" ").append(option.argument);
  return text;
}

// One synopsis line: its items after the program's name, wrapped under the first item.
std::string synopsisLine(std::string_view lead, const std::vector<std::string>& items) {
  std::string text(lead);
  text.append(kProgram);
  // "usage: quorvel-sim" is 18 characters, so items start after 19. A continuation line gets only
  // 18 spaces, because the append below puts a space before each item.
  const std::size_t indent = text.size() + 1;
  std::size_t column = text.size();
  for (const std::string& item : items) {
    // In the run synopsis, [--live] ends at column 84; [--plugin PATH] with its space would reach
    // 100, so it opens the next line, which then stands at 34.
    if (column + 1 + item.size() >= kWidth) {
      text.append("\n").append(indent - 1, ' ');
      column = indent - 1;
    }
    text.append(" ").append(item);
    column += 1 + item.size();
  }
  return text + "\n";
}

}  // namespace

// Looks at the arguments without parsing them, so help is shown even when the rest of the command
// line is wrong, and also when --help stands where another option's value would.
bool asksForHelp(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") return true;
  }
  return false;
}

// Goes through the arguments once, then checks the combinations, so that the order of the options
// makes no difference. The first fault found is thrown as a UsageError, which main reports with
// status 2.
Arguments parseArguments(int argc, const char* const* argv) {
  Arguments args;
  bool scenarioGiven = false;
  // The rows met so far: they show up a repeated option, and are looked through again for
  // --version.
  std::vector<const Option*> given;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // A lone "-" is no option but the scenario on standard input; an empty argument also goes on
    // to the branches below.
    if (arg.size() > 1 && arg[0] == '-') {
      const Option* option = findOption(arg == "-h" ? "--help" : arg);
      if (option == nullptr) throw UsageError("unknown option " + arg);
      if (std::find(given.begin(), given.end(), option) != given.end())
        throw UsageError(std::string(option->name) + " given twice");
      given.push_back(option);
      if (option->argument.empty()) {
        args.*option->flag = true;
        continue;
      }
      if (i + 1 >= argc) throw UsageError(std::string(option->name) + " needs a value");
      // Taken as it stands, even with a leading dash: "--trace -" has to work, and "--trace --gif"
      // names a file called --gif.
      std::string value = argv[++i];
      if (value.empty())
        throw UsageError(std::string(option->name) + " needs " + std::string(option->lacks));
      args.*option->value = std::move(value);
    } else if (!scenarioGiven) {
      // An empty args.scenario is how main knows that none was given; let through, an empty path
      // would run the demo.
      if (arg.empty()) throw UsageError("the scenario needs a path");
      args.scenario = arg;
      scenarioGiven = true;
    } else {
      throw UsageError("more than one scenario: " + args.scenario + " and " + arg);
    }
  }
  if (args.version) {
    for (const Option* option : given) {
      // --trace has only kRun and is refused, --plugin has both bits and passes, and --help, with
      // no bits, is let through by the first test.
      if (option->modes != 0U && (option->modes & kVersion) == 0U)
        throw UsageError(std::string(option->name) + " does not go with --version");
    }
    if (scenarioGiven) throw UsageError("a scenario does not go with --version");
  }
  if (args.live && args.gif) throw UsageError("--gif records a batch run, not --live");
    // What this build cannot do is a bad argument, found before anything runs.
#if defined(_WIN32)
  if (args.live && !args.direct3d) throw UsageError("--live needs --d3d in this build");
#else
  if (args.direct3d) throw UsageError("--d3d: Direct3D 9 is only in the Windows build");
#endif
  // With --d3d the pictures come from the device's back buffer, so --shots is let through without
  // picture support; --gif below has no such exception.
  if (QUORVEL_PICTURES == 0 && args.shots && !args.direct3d)
    throw UsageError("--shots: pictures are not available in this build");
  if (QUORVEL_PICTURES == 0 && args.gif)
    throw UsageError("--gif: pictures are not available in this build");
  return args;
}

// Goes through the options twice: first to gather the synopsis items and the widest spelling, then
// to print each option's help at the column which that width gives.
std::string usage() {
  std::vector<std::string> run{std::string(kScenario)};
  std::vector<std::string> version;
  std::size_t widest = 0;
  for (const Option& option : kOptions) {
    if ((option.modes & kRun) != 0U) run.push_back("[" + spelled(option) + "]");
    // --version is left out here because it goes in front below, without brackets: in its own
    // synopsis it is not optional.
    if ((option.modes & kVersion) != 0U && option.flag != &Arguments::version)
      version.push_back("[" + spelled(option) + "]");
    widest = std::max(widest, spelled(option).size());
  }
  version.insert(version.begin(), "--version");
  std::string text = synopsisLine("usage: ", run);
  const std::string under(std::string_view("usage: ").size(), ' ');
  text += synopsisLine(under, version);
  text += synopsisLine(under, {"--help"});
  text.append("\n").append(kAbout).append("\n");
  // Two spaces before the option and at least two after it. The widest, "--trace FILE|-", has 14
  // characters, which puts the help after 18. As the width covers all the rows, the padding below
  // cannot go negative.
  const std::size_t column = 2 + widest + 2;
  for (const Option& option : kOptions) {
    std::string_view help = option.help;
    std::string lead = "  " + spelled(option);
    lead.append(column - lead.size(), ' ');
    while (!help.empty()) {
      const std::size_t end = help.find('\n') + 1;
      text.append(lead).append(help.substr(0, end));
      help.remove_prefix(end);
      // Only the first help line follows the option's name; the later ones get blanks of the same
      // width.
      lead.assign(column, ' ');
    }
  }
  return text.append("\n").append(kOutputsAndStatus);
}

}  // namespace sim::cli
