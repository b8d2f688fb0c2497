// Windows only: the plugin imports GetTickCount and GetForegroundWindow from kernel32 and user32
// (host/windows_api.h). The runner's loader points those imports at the game's clock and window
// right after LoadLibrary, as game-process loaders patch a module's imports. Its file and profile
// imports (GetModuleFileNameA, GetPrivateProfileStringA, GetFileAttributesA, CreateFileA,
// ReadFile, CloseHandle) stay kernel32's: Wine's finds and reads quorvel.ini.
#pragma once

#include "game/sim_api.h"

namespace sim {

// Rewrites the import address table of the loaded `module`; returns how many imports now lead to
// the game, or -1 when the table could not be written. Throws nothing: it is called across the
// module boundary.
SIM_API int bindPluginImports(void* module) noexcept;

}  // namespace sim
