// The benchmarks' host: the SAMPFUNCS API on the simulated game (game/sampfuncs_api.cpp) with no
// drawing. What is its own: the tap, which records a frame's host calls while it is set, for the
// direct limit's records and its check. The benchmarks set the game and the tap.
#pragma once

#include "tap_host/host_call.h"

namespace taphost {

// Every call of a frame (not the start's) is appended to `recording` until the tap is set to
// null; with none set, no recorder is installed and a host call costs a load and a branch.
void setTap(Recording* recording);

// A fresh game (sim::resetGame) and no tap.
void resetHost();

}  // namespace taphost
