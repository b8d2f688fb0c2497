// One frame of each panel on the tap host, and the direct limit: the same frame's host calls made
// from compact records by straight code, checked call for call against the frame before timing.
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
#include "tap_host/direct_frame.h"
#include "tap_host/tap_host.h"

namespace {

using Arrange = void (*)(int rows);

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

taphost::Recording recordFrame() {
  taphost::Recording recording;
  taphost::tap = &recording;
  bench::drawFrame();
  taphost::tap = nullptr;
  return recording;
}

// Frames over every input length up to the line's limit, after one at the longest: once the
// kept buffers have grown, none of these frames may allocate. Returns the most any one made.
long sweepInputLengths(bool commandPanel) {
  const std::vector<std::string> texts = bench::inputTexts(commandPanel);
  sim::game().editBox.text.assign(texts.back());
  bench::drawFrame();
  long most = 0;
  for (const std::string& text : texts) {
    sim::game().editBox.text.assign(text);  // within its capacity: the host allocates nothing
    const long before = bench::allocationCount();
    bench::drawFrame();
    most = std::max(most, bench::allocationCount() - before);
  }
  return most;
}

// The scene of a panel's steady frame: arranged, the input swept through every length (the most
// allocations any of those frames made is returned), then `typed` and one frame drawn with it.
long arrangeSteadyFrame(int rows, Arrange arrange, bool commandPanel, const char* typed) {
  arrange(rows);
  const long sweepMost = sweepInputLengths(commandPanel);
  sim::game().editBox.text.assign(typed);
  bench::drawFrame();
  return sweepMost;
}

void panelFrame(benchmark::State& state, Arrange arrange, bool commandPanel, const char* typed) {
  const auto rows = static_cast<int>(state.range(0));
  const long sweepMost = arrangeSteadyFrame(rows, arrange, commandPanel, typed);
  const std::size_t hostCalls = recordFrame().calls.size();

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
  arrangeSteadyFrame(rows, arrange, commandPanel, typed);
  const taphost::Recording recording = recordFrame();
  std::string difference;
  FrameCalls frame{};
  try {
    frame = read(recording);
    taphost::Recording made;
    taphost::tap = &made;
    taphost::issueFrame(frame);
    taphost::tap = nullptr;
    difference = taphost::firstDifference(recording, made);
  } catch (const std::exception& error) {
    difference = error.what();
  }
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
  b->ArgName("rows")->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->ComputeStatistics("min",
                                                                                  bench::least);
}
void recallSizes(benchmark::internal::Benchmark* b) {
  b->ArgName("rows")->Arg(1)->Arg(10)->Arg(11)->ComputeStatistics("min", bench::least);
}

}  // namespace

BENCHMARK(BM_CommandPanelFrame)->Apply(commandSizes);
BENCHMARK(BM_CommandPanelLimit)->Apply(commandSizes);
BENCHMARK(BM_RecallPanelFrame)->Apply(recallSizes);
BENCHMARK(BM_RecallPanelLimit)->Apply(recallSizes);
