// A panel's steady frame on the tap host, and its same-drawing limit built and checked: shared
// by the Google Benchmark frames (frame_bench.cpp) and the plain timer of the Windows build
// (frame_timer.cpp).
#pragma once

#include <string>

#include "tap_host/direct_frame.h"
#include "tap_host/host_call.h"
#include "tap_host/tap_host.h"

namespace bench {

using Arrange = void (*)(int rows);

// One frame's calls, recorded by the tap.
taphost::Recording recordFrame();

// The scene of a panel's steady frame: arranged, then one frame at the input line's longest
// input and one at every length from 1 to it, then `typed` and one frame drawn with it. Returns
// the most heap allocations any of those frames made after the first.
long arrangeSteadyFrame(int rows, Arrange arrange, bool commandPanel, const char* typed);

// The limit read from `recording`, made once under the tap and compared with it: empty when it
// draws the same, else the first difference (or why the recording cannot be read).
template <typename FrameCalls>
std::string buildLimit(const taphost::Recording& recording,
                       FrameCalls (*read)(const taphost::Recording&), FrameCalls& frame) {
  try {
    frame = read(recording);
    taphost::Recording made;
    taphost::setTap(&made);
    taphost::issueFrame(frame);
    taphost::setTap(nullptr);
    return taphost::firstDifference(recording, made);
  } catch (const std::exception& error) {
    taphost::setTap(nullptr);
    return error.what();
  }
}

}  // namespace bench
