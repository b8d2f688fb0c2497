// The goals a benchmark run checks beside its timings: a frame in the steady state allocates
// nothing, and the direct limit makes exactly the calls of the frame it stands for. A missed goal
// labels the benchmark and makes the binary exit non-zero.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

namespace bench {

// Reports the most allocations any steady-state frame made; any at all misses the goal.
void checkAllocations(benchmark::State& state, long allocationsPerFrame);
// `difference` is empty when the limit made the frame's calls; otherwise the benchmark is
// skipped with it as its error. True when the limit may be timed.
bool checkSameCalls(benchmark::State& state, const std::string& difference);
bool goalMissed();

}  // namespace bench
