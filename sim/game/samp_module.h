// The parts of the game process the plugin reaches by address: the SA-MP module's edit box
// functions (executable stubs at their offsets that jump into the game, which acts on its edit
// box and tells its front end), the game's page and its screen size at their real addresses. All
// are mapped once per process, on the first resetGame().
#pragma once

#include <cstdint>

#include "game/sim_api.h"

namespace sim {

// Load address of the simulated SA-MP module; maps it on first use. Throws std::runtime_error
// when the memory cannot be had.
SIM_API std::uintptr_t sampModuleBase();
// The byte at the game's address; maps its page on first use. Throws std::runtime_error naming
// the address when the page cannot be mapped there.
volatile std::uint8_t* mapGameByte();

// The byte at the game's address 0x541DF5.
SIM_API void setGameByte(std::uint8_t value);

// The game's screen size at its addresses (0xC17044, 0xC17048); maps their page on first use,
// throwing as mapGameByte does. A fresh game holds 0 and 0.
void mapScreenSize();
SIM_API void setScreenSize(std::int32_t width, std::int32_t height);

}  // namespace sim
