// The catalogue's build over registries of 10^3 to 10^6 commands: the time per command should
// not grow.
#include <benchmark/benchmark.h>

#include "catalog/catalog.h"
#include "least.h"
#include "scenes.h"

namespace {

// Owners grow with the commands, from 100 at 1000 commands to 100,000 at 1,000,000, so each
// owner's share stays at ten at every size.
constexpr int kCommandsPerOwner = 10;

void BM_CatalogBuild(benchmark::State& state) {
  const auto commands = static_cast<int>(state.range(0));
  bench::arrangeRegistry(commands, commands / kCommandsPerOwner);
  for (auto _ : state) {
    // The reset is off the clock: every timed build starts from a default catalogue, and freeing
    // the one before it is not counted.
    state.PauseTiming();
    commandCatalog = CommandCatalog{};
    state.ResumeTiming();
    prepareCatalog();
  }
  state.counters["commands"] = benchmark::Counter(commands);
  // An inverted rate is the time per command: a 500 us build of 1000 commands reads as 500 ns.
  state.counters["per_command"] = benchmark::Counter(
      commands, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_CatalogBuild)
    ->ArgName("commands")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", bench::least);
