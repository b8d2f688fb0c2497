// One frame of each panel on the tap host, and its same-drawing limit: each query once, then the
// frame's drawing calls from compact records by straight code, checked against the frame first.
// Sizes are rows drawn: the command panel's SA-MP rows, group headers and command rows; the
// recall panel's lines, of which the record holds at most 11.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "allocation_count.h"
#include "game/game.h"
#include "goals.h"
#include "least.h"
#include "scenes.h"
#include "steady_frame.h"
#include "tap_host/direct_frame.h"
#include "tap_host/tap_host.h"

namespace {

using bench::Arrange;

void setRowCounters(benchmark::State& state, int rows, std::size_t hostCalls) {
  state.counters["rows"] = benchmark::Counter(rows);
  state.counters["host_calls"] = benchmark::Counter(static_cast<double>(hostCalls));
  state.counters["per_row"] = benchmark::Counter(
      rows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The timed frames, named apart from the sweep's so that callgrind (--toggle-collect) and perf
// can pick them out.
[[gnu::noinline]] void timedFrame() {
  bench::drawFrame();
}
template <typename FrameCalls>
[[gnu::noinline]] void timedLimit(const FrameCalls& frame) {
  taphost::issueFrame(frame);
}

void panelFrame(benchmark::State& state, Arrange arrange, bool commandPanel, const char* typed) {
  const auto rows = static_cast<int>(state.range(0));
  const long sweepMost = bench::arrangeSteadyFrame(rows, arrange, commandPanel, typed);
  const std::size_t hostCalls = bench::recordFrame().calls.size();

  const long before = bench::allocationCount();
  for (auto _ : state)
    timedFrame();
  const long timed = bench::allocationCount() - before;
  const long iterations = std::max<long>(1, static_cast<long>(state.iterations()));

  setRowCounters(state, rows, hostCalls);
  bench::checkAllocations(state, std::max(sweepMost, (timed + iterations - 1) / iterations));
}

// The same scene's frame, recorded, read into records, made again under the tap and compared
// call for call with the recording; timed only when they are the same.
template <typename FrameCalls>
void panelLimit(benchmark::State& state, Arrange arrange, bool commandPanel, const char* typed,
                FrameCalls (*read)(const taphost::Recording&)) {
  const auto rows = static_cast<int>(state.range(0));
  bench::arrangeSteadyFrame(rows, arrange, commandPanel, typed);
  const taphost::Recording recording = bench::recordFrame();
  FrameCalls frame{};
  const std::string difference = bench::buildLimit(recording, read, frame);
  if (!bench::checkSameCalls(state, difference)) return;
  for (auto _ : state)
    timedLimit(frame);
  setRowCounters(state, rows, recording.calls.size());
}

void BM_CommandPanelFrame(benchmark::State& state) {
  panelFrame(state, bench::arrangeCommandPanel, true, "/he");
}
void BM_CommandPanelLimit(benchmark::State& state) {
  panelLimit(state, bench::arrangeCommandPanel, true, "/he", taphost::readCommandFrame);
}
void BM_RecallPanelFrame(benchmark::State& state) {
  panelFrame(state, bench::arrangeRecallPanel, false, "he");
}
void BM_RecallPanelLimit(benchmark::State& state) {
  panelLimit(state, bench::arrangeRecallPanel, false, "he", taphost::readRecallFrame);
}

void commandSizes(benchmark::internal::Benchmark* b) {
  b->ArgName("rows")->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->ComputeStatistics(
      "min", bench::least);
}
void recallSizes(benchmark::internal::Benchmark* b) {
  b->ArgName("rows")->Arg(1)->Arg(10)->Arg(11)->ComputeStatistics("min", bench::least);
}

}  // namespace

BENCHMARK(BM_CommandPanelFrame)->Apply(commandSizes);
BENCHMARK(BM_CommandPanelLimit)->Apply(commandSizes);
BENCHMARK(BM_RecallPanelFrame)->Apply(recallSizes);
BENCHMARK(BM_RecallPanelLimit)->Apply(recallSizes);
