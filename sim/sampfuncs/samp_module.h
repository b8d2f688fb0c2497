// The parts of the game process the plugin reaches by address: the SA-MP module's edit box
// functions (executable stubs at their offsets that jump into the host) and the game's page at
// its real address. Both are mapped once per process, on the first resetHost().
#pragma once

#include <cstdint>

namespace sim {

// Load address of the simulated SA-MP module; maps it on first use.
std::uintptr_t mapSampModule();
// The byte at the game's address; maps its page on first use. Throws std::runtime_error naming
// the address when the page cannot be mapped there.
volatile std::uint8_t* mapGameByte();

}  // namespace sim
