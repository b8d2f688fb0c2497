// Start-up: wait for the host, gate its version, greet, register the hooks, create the font, and
// prepare the catalogue two seconds later. SAMPFUNCS calls pluginMainLoop on every tick.
#pragma once

#include <cstdint>

// Milliseconds from the start to the tick that prepares the catalogue; that tick comes later.
constexpr std::uint32_t kPrepareDelayMs = 2000;
// getSFVersion() below this is a SAMPFUNCS older than 5.3.
constexpr std::uint32_t kOldestSupportedVersion = 17;

void pluginMainLoop();

// The catalogue is complete and the panels may be drawn; never false again once true.
bool pluginReady();
