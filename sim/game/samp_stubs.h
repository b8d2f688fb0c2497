// The SA-MP module's edit box functions where the plugin finds them: at their offsets from the
// module's base, leading to the game's functions. One file per machine's way to call an address:
// jump stubs in executable pages (samp_stubs_native.cpp), slots of the function table in
// WebAssembly (samp_stubs_wasm.cpp). Called once, by samp_module.cpp.
#pragma once

#include <cstdint>

#include "host/samp_memory.h"

namespace sim {

// The module's base address. Throws std::runtime_error when the module cannot be placed.
std::uintptr_t placeSampModule(samp::EditBoxGetTextFn getText, samp::EditBoxSetTextFn setText);

}  // namespace sim
