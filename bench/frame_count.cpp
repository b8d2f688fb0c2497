// The deterministic yardstick: for each panel frame of the benchmarks' scenes (a 1024x768 screen,
// the demo's chat anchor), its host calls counted and, run under callgrind, the plugin's
// instructions per steady frame and its same-drawing limit's, each case's frames collected alone
// and dumped under the case's name. bench/count.py runs it under callgrind and makes the table.
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "allocation_count.h"
#include "core/plugin_state.h"
#include "scenes.h"
#include "steady_frame.h"
#include "tap_host/direct_frame.h"
#include "tap_host/tap_host.h"

namespace {

// The usage text in main spells this number out as 20, so the two change together.
constexpr int kFrames = 20;  // steady frames collected per case

// The panel is matched by strcmp against "command"; any other text selects the recall panel.
struct Case {
  const char* panel;
  int rows;
  bool matchesOnly;
  int maxRows;  // 0: no limit
};

// All four fields go into the case's name, which also names its dumps, so no two entries may be
// alike.
const Case kCases[] = {
    {"command", 100, false, 0},     {"command", 1000, false, 0},  {"command", 10000, false, 0},
    {"command", 100000, false, 0},  {"command", 1000, true, 0},   {"command", 10000, true, 0},
    {"command", 100000, true, 0},   {"command", 1000, false, 20}, {"command", 10000, false, 20},
    {"command", 100000, false, 20}, {"command", 1000, true, 20},  {"command", 10000, true, 20},
    {"command", 100000, true, 20},  {"recall", 11, false, 0},
};

// The settings a case draws with, set after the plugin's start has read its defaults.
const Case* current = nullptr;
// Passed to arrangeSteadyFrame as its arrange callback, which receives only the row count; the
// other settings come through current, so that must be set beforehand.
void arrangeCase(int rows) {
  if (std::strcmp(current->panel, "command") == 0) {
    bench::arrangeCommandPanel(rows);
  } else {
    bench::arrangeRecallPanel(rows);
  }
  settings.matchesOnly = current->matchesOnly;
  settings.maxRows = current->maxRows;
}

// Kept out of line so that the frames stay a function of their own in the profile, apart from the
// limit's.
[[gnu::noinline]] void countedFrames() {
  for (int i = 0; i < kFrames; ++i)
    bench::drawFrame();
}
template <typename FrameCalls>
[[gnu::noinline]] void countedLimit(const FrameCalls& frame) {
  for (int i = 0; i < kFrames; ++i)
    taphost::issueFrame(frame);
}

// For example command-1000-matchesOnlyOn-maxRows20.
std::string caseName(const Case& c) {
  return std::string(c.panel) + "-" + std::to_string(c.rows) + "-matchesOnly" +
         (c.matchesOnly ? "On" : "Off") + "-maxRows" + std::to_string(c.maxRows);
}

// Checks the limit against the recorded frame before counting anything; on a difference it reports
// to stderr and returns false with no result line. Otherwise it returns true only if neither the
// counted frames nor the sweep allocated.
template <typename FrameCalls>
bool countCase(const Case& c, FrameCalls (*read)(const taphost::Recording&)) {
  current = &c;
  const bool command = std::strcmp(c.panel, "command") == 0;
  const long sweepMost =
      bench::arrangeSteadyFrame(c.rows, arrangeCase, command, command ? "/he" : "he");
  const taphost::Recording recording = bench::recordFrame();
  FrameCalls limit{};
  const std::string difference = bench::buildLimit(recording, read, limit);
  if (!difference.empty()) {
    std::fprintf(stderr, "quorvel-frame-count: %s: the limit differs: %s\n", caseName(c).c_str(),
                 difference.c_str());
    return false;
  }
  // Calls that are not queries; the printed host_calls figure includes both kinds.
  std::size_t drawing = 0;
  for (const taphost::HostCall& call : recording.calls)
    drawing += taphost::isQuery(call.op) ? 0U : 1U;
  // The strings are built before the counter is read, so their own allocations stay out of the
  // frames' count.
  const std::string name = caseName(c);
  const std::string frameDump = name + "-frame";
  const std::string limitDump = name + "-limit";
  CALLGRIND_ZERO_STATS;
  const long before = bench::allocationCount();
  // The macro flips collection rather than switching it on, so it relies on a start with
  // --collect-atstart=no and on toggles in pairs; the counter is read outside each pair.
  CALLGRIND_TOGGLE_COLLECT;
  countedFrames();
  CALLGRIND_TOGGLE_COLLECT;
  const long allocations = bench::allocationCount() - before;
  // Dumping also zeroes the collected costs, so the limit's dump below starts from nothing.
  CALLGRIND_DUMP_STATS_AT(frameDump.c_str());
  CALLGRIND_TOGGLE_COLLECT;
  countedLimit(limit);
  CALLGRIND_TOGGLE_COLLECT;
  CALLGRIND_DUMP_STATS_AT(limitDump.c_str());
  // Here allocations is the total over all kFrames frames, while sweep_allocations is the most any
  // single sweep frame made.
  std::printf(
      "%s %s %d %d %d host_calls=%zu drawing_calls=%zu allocations=%ld sweep_allocations=%ld "
      "frames=%d\n",
      name.c_str(), c.panel, c.rows, c.matchesOnly ? 1 : 0, c.maxRows, recording.calls.size(),
      drawing, allocations, sweepMost, kFrames);
  // Piped output is block-buffered; flushing hands over each line as its case ends.
  std::fflush(stdout);
  return allocations == 0 && sweepMost == 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Any argument prints the usage and runs no case: --help to stdout with status 0, anything else
  // to stderr with status 2.
  if (argc > 1) {
    const bool help = std::strcmp(argv[1], "--help") == 0;
    std::fputs(
        "usage: quorvel-frame-count\n"
        "Draws each case's steady frame and its same-drawing limit on the tap host, 20 frames\n"
        "each, and prints one line per case: its host calls (queries included) and drawing calls\n"
        "a frame and its allocations. Under valgrind --tool=callgrind --collect-atstart=no each\n"
        "case's frames are dumped as NAME-frame and NAME-limit (bench/count.py reads them).\n"
        "Exits 1 when a limit draws otherwise than its frame or a frame allocates.\n",
        help ? stdout : stderr);
    return help ? 0 : 2;
  }
  int status = 0;
  for (const Case& c : kCases) {
    const bool ok = std::strcmp(c.panel, "command") == 0 ? countCase(c, taphost::readCommandFrame)
                                                         : countCase(c, taphost::readRecallFrame);
    // A failed case does not stop the run; the remaining cases are still counted and the status
    // stays 1.
    if (!ok) status = 1;
  }
  return status;
}
