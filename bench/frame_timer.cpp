// The frame table without Google Benchmark, which Debian has not for i686-w64-mingw32: the Windows
// build's timer, run under Wine (and natively, to compare). Per panel and size: the steady frame
// and its same-drawing limit, checked first; then RUNS runs, each the least of 10 repetitions of a
// batch of frames, the frame's and the limit's batches in turn. No goal: only the spread.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "allocation_count.h"
#include "scenes.h"
#include "steady_frame.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRepetitions = 10;
// The least repetition counts, so a batch need only be long enough to time well.
constexpr double kBatchNs = 2.0e6;  // a batch lasts about 2 ms, far above the clock's grain

// `arrange` and `commandPanel` must name the same panel: the flag picks the reader for the frame
// that `arrange` set up.
struct Case {
  const char* panel;
  bench::Arrange arrange;
  bool commandPanel;
  const char* typed;
  int rows;
};

const Case kCases[] = {
    {"command", bench::arrangeCommandPanel, true, "/he", 10},
    {"command", bench::arrangeCommandPanel, true, "/he", 100},
    {"command", bench::arrangeCommandPanel, true, "/he", 1000},
    {"command", bench::arrangeCommandPanel, true, "/he", 10000},
    {"recall", bench::arrangeRecallPanel, false, "he", 1},
    {"recall", bench::arrangeRecallPanel, false, "he", 10},
    {"recall", bench::arrangeRecallPanel, false, "he", 11},
};

// Mean time of one call in ns. The count must be above zero, as it is the divisor.
template <typename Frame>
double batchNs(const Frame& frame, long count) {
  const Clock::time_point start = Clock::now();
  for (long i = 0; i < count; ++i)
    frame();
  return static_cast<double>(
             std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count()) /
         static_cast<double>(count);
}

// Doubles the count until a batch lasts an eighth of kBatchNs, 0.25 ms, then takes eight times
// that. At 1000 ns a frame it stops at 256 and returns 2048, about 2.05 ms.
template <typename Frame>
long batchFor(const Frame& frame) {
  long count = 1;
  while (batchNs(frame, count) * static_cast<double>(count) < kBatchNs / 8.0)
    count *= 2;
  return count * 8;
}

// The times start above any real one, so the first measurement replaces them. When `difference` is
// not empty they were never measured, and `ratios` is empty.
struct Result {
  double frameNs = 1e300;
  double limitNs = 1e300;
  std::vector<double> ratios;
  long allocations = 0;
  std::string difference;
};

template <typename FrameCalls>
Result timeCase(const Case& c, int runs, FrameCalls (*read)(const taphost::Recording&)) {
  Result result;
  result.allocations = bench::arrangeSteadyFrame(c.rows, c.arrange, c.commandPanel, c.typed);
  const taphost::Recording recording = bench::recordFrame();
  FrameCalls calls{};
  // The limit is compared with the recorded frame before any timing; on a difference the result
  // goes back without times.
  result.difference = bench::buildLimit(recording, read, calls);
  if (!result.difference.empty()) return result;
  const auto frame = [] { bench::drawFrame(); };
  const auto limit = [&calls] { taphost::issueFrame(calls); };
  const long frames = batchFor(frame);
  const long limits = batchFor(limit);
  result.ratios.reserve(static_cast<std::size_t>(runs));  // so that the runs allocate nothing
  // Read after the reserve, so the vector's own storage is not counted. The limit's batches fall
  // inside the span too.
  const long before = bench::allocationCount();
  long timedFrames = 0;
  for (int run = 0; run < runs; ++run) {
    double f = 1e300;
    double l = 1e300;
    for (int r = 0; r < kRepetitions; ++r) {
      // Frame and limit take turns within each repetition, so a slow spell of the machine tends to
      // fall on both.
      f = std::min(f, batchNs(frame, frames));
      l = std::min(l, batchNs(limit, limits));
      timedFrames += frames;
    }
    result.frameNs = std::min(result.frameNs, f);
    result.limitNs = std::min(result.limitNs, l);
    // Each ratio comes from the least times of its own run, so the list shows how far the runs
    // disagree.
    result.ratios.push_back(f / l);
  }
  const long timed = bench::allocationCount() - before;
  // Rounds up, so a single allocation in 5000 frames still reports 1 and not 0.
  result.allocations = std::max(result.allocations, (timed + timedFrames - 1) / timedFrames);
  // main reads the least, median and greatest ratio by position, which needs them sorted.
  std::sort(result.ratios.begin(), result.ratios.end());
  return result;
}

// Hands the status back so that main can print and return in one statement: 0 on stdout for
// --help, 2 on stderr for a wrong argument.
int usage(std::FILE* out, int status) {
  std::fputs(
      "usage: quorvel-frame-timer [--runs N]\n"
      "Times each panel's steady frame and its same-drawing limit on the tap host: N runs\n"
      "(default 5, 1 to 100), each the least of 10 repetitions; prints a Markdown table.\n"
      "Exits 1 when a limit draws otherwise than its frame or a frame allocates.\n",
      out);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 5;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) return usage(stdout, 0);
    // A --runs with no value after it falls through to the unknown argument message.
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      char* end = nullptr;
      const long n = std::strtol(argv[++i], &end, 10);
      // "5x" fails on the leftover character, an empty value parses as 0 and fails the range, and
      // the upper limit keeps the cast to int exact.
      if (*end != '\0' || n < 1 || n > 100) {
        std::fprintf(stderr, "quorvel-frame-timer: --runs: not a count from 1 to 100: %s\n",
                     argv[i]);
        return 2;
      }
      runs = static_cast<int>(n);
      continue;
    }
    std::fprintf(stderr, "quorvel-frame-timer: unknown argument: %s\n", argv[i]);
    return usage(stderr, 2);
  }
  std::printf(
      "| panel | rows | frame | limit | frame / limit: min | median | max | allocations per "
      "frame |\n|---|---:|---:|---:|---:|---:|---:|---:|\n");
  int status = 0;
  for (const Case& c : kCases) {
    // Each reader returns its own frame type, so the choice picks one of two instances of
    // timeCase.
    const Result r = c.commandPanel ? timeCase(c, runs, taphost::readCommandFrame)
                                    : timeCase(c, runs, taphost::readRecallFrame);
    if (!r.difference.empty()) {
      std::fprintf(stderr, "the limit differs from the %s panel's frame of %d rows: %s\n", c.panel,
                   c.rows, r.difference.c_str());
      status = 1;
      // A differing case prints no row, but the cases after it still run.
      continue;
    }
    // An allocating frame fails the run yet keeps its row, so its cost can be read.
    if (r.allocations != 0) status = 1;
    // With an even number of runs the median is the upper of the middle two: index 2 of 4.
    std::printf("| %s | %d | %.0f ns | %.0f ns | %.2f | %.2f | %.2f | %ld |\n", c.panel, c.rows,
                r.frameNs, r.limitNs, r.ratios.front(), r.ratios[r.ratios.size() / 2],
                r.ratios.back(), r.allocations);
    std::fflush(stdout);
  }
  return status;
}
