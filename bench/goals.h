// The goals a benchmark run checks beside its timings: a frame in the steady state allocates
// nothing. A missed goal labels the benchmark and makes the binary exit non-zero.
#pragma once

#include <benchmark/benchmark.h>

namespace bench {

// Reports the most allocations any steady-state frame made; any at all misses the goal.
void checkAllocations(benchmark::State& state, long allocationsPerFrame);
bool goalMissed();

}  // namespace bench
