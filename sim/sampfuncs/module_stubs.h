// A code region standing for the SA-MP module: int3 everywhere but for a jump to each edit box
// function at its offset, so that the plugin calls into a host as it calls into SA-MP. Built by
// the simulated host and by the benchmarks' null host.
#pragma once

#include <cstdint>

#include "host/samp_memory.h"

namespace sim {

// Maps a fresh module whose edit box functions lead to `getText` and `setText`; returns its load
// address. Throws std::runtime_error when the memory cannot be had.
std::uintptr_t buildSampModule(samp::EditBoxGetTextFn getText, samp::EditBoxSetTextFn setText);

}  // namespace sim
