// The host's side of the Direct3D mode, in SAMPFUNCS.asi: given the game's window and device, it
// subclasses the window procedure (every message to the plugin's handler, then on), hooks the
// device's Present (method 17 of its table, the plugin's callback inside it) and draws and
// measures with them. Called by the runner's Direct3D session (d3d_session.cpp).
#pragma once

#include <string>

#include "sampfuncs/sim_api.h"

namespace sim::d3d {

// How the host reads input: in a live run the real cursor, buttons and foreground window; in a
// batch run the buttons are the scenario's (the cursor is moved to the scenario's, so it is read
// back from Windows all the same).
enum class InputSource { Scenario, Windows };

// `window` an HWND, `device` its IDirect3DDevice9. Sets host().device; returns false with `error`
// set when the window or the device table cannot be hooked. Call after resetHost().
SIM_API bool attachHost(void* window, void* device, InputSource input, std::string& error);
// From now on the host reads input from `input` (a live run after its scripted steps).
SIM_API void setInputSource(InputSource input);
// Undoes attachHost: the window procedure and Present as they were, the font released.
SIM_API void detachHost();

}  // namespace sim::d3d
