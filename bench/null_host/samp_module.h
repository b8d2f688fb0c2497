// The SA-MP module of the null host: a mapped region with jump stubs at the edit box functions'
// offsets, so that the plugin calls them the way it does in the game.
#pragma once

#include <cstdint>

namespace nullhost {

// Load address of the module; maps it on first use, throws std::runtime_error when it cannot.
std::uintptr_t mapSampModule();

}  // namespace nullhost
