// quorvel-sim's options: one table (name, argument, modes, help) that the parser, --help and the
// synopsis in docs/simulator.md are made from (tests/docs/check_synopsis.py holds it to --help).
// main.cpp calls them.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace sim::cli {

struct Arguments {
  bool version = false;
  bool help = false;
  std::string scenario;  // empty: the built-in demo; "-": standard input
  std::optional<std::string> trace;
  std::optional<std::string> shots;
  std::optional<std::string> gif;
  bool live = false;
  std::optional<std::string> plugin;
  std::optional<std::string> ini;
  bool direct3d = false;
};

// A bad command line; what() is the one line to show, before " (see --help)".
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// True when any argument asks for the help, which is shown whatever else the line holds.
bool asksForHelp(int argc, const char* const* argv);

// Throws UsageError: an unknown option, an option given twice, a missing or empty value, an
// option that does not go with --version, what this build cannot do.
Arguments parseArguments(int argc, const char* const* argv);

// --help's text: the synopsis from the table, what the program does, the table's options, the
// outputs and the exit statuses.
std::string usage();

}  // namespace sim::cli
