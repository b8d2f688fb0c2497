// The benchmarks' host: the SAMPFUNCS API on the simulated game (game/game.h) whose drawing does
// nothing. What is its own: the tap, which records every host call for the replay while it is
// set. The benchmarks set the game and the tap.
#pragma once

#include <string>

#include "tap_host/host_call.h"

namespace taphost {

// When set, every host call is appended here.
extern Recording* tap;

// A fresh game (sim::resetGame) and no tap.
void resetHost();

// Appends a call to the tap.
void record(const HostCall& call);
// Appends a call with a text; the tap keeps its own copy of the text.
void record(HostCall call, const std::string& text);

}  // namespace taphost
