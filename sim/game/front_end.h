// What a front end on the game adds to the game's own effects, for the calls that reach the game
// outside the SAMPFUNCS API: the SA-MP module's edit box functions. Each front end (the
// trace-writing host in sim/sampfuncs, the benchmarks' call tap) defines both; the game's module
// stubs call them.
#pragma once

namespace sim {

// The plugin read the edit box's text.
void frontEndGetText(void* editBox);
// The plugin set the edit box's text to `text`; the game already holds it.
void frontEndSetText(void* editBox, const char* text);

}  // namespace sim
