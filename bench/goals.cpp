// Goal bookkeeping and the benchmark binary's entry.
#include "goals.h"

#include <cstdio>

namespace {
// Shared by every benchmark in the process and never cleared, so one miss decides the exit status
// whatever passes later.
bool missed = false;
}  // namespace

namespace bench {

void checkAllocations(benchmark::State& state, long allocationsPerFrame) {
  state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocationsPerFrame));
  if (allocationsPerFrame == 0) return;
  missed = true;
  std::fprintf(stderr, "a steady-state frame made %ld heap allocations\n", allocationsPerFrame);
  state.SetLabel("ALLOCATES");  // timed all the same, so that a regression shows its cost
}

bool checkSameCalls(benchmark::State& state, const std::string& difference) {
  if (difference.empty()) return true;
  missed = true;
  std::fprintf(stderr, "the direct limit differs from the frame: %s\n", difference.c_str());
  // This marks the benchmark as failed but does not leave the caller, which must return on false
  // without starting its timing loop.
  state.SkipWithError("the direct limit differs from the frame");
  return false;
}

bool goalMissed() {
  return missed;
}

}  // namespace bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // A mistyped option ends the run here, before anything is timed, with the same status as a
  // missed goal.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return bench::goalMissed() ? 1 : 0;
}
