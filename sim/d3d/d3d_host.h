// The host's side of the Direct3D mode, in SAMPFUNCS.asi: given the game's window and device, it
// subclasses the window procedure (every message to the plugin's handler, then on), hooks the
// device's Present (method 17 of its table, the plugin's callback inside it) and draws and
// measures with them. The input the plugin reads is the game's (the session writes the real
// window's into it). Called by the Direct3D session (d3d_session.cpp).
#pragma once

#include <string>
#include <vector>

#include "game/sim_api.h"

namespace sim::d3d {

// `window` an HWND, `device` its IDirect3DDevice9. Sets traceHost().device; returns false with
// `error` set when the window or the device table cannot be hooked. Call after resetHost().
SIM_API bool attachHost(void* window, void* device, std::string& error);
// A frame the plugin drew in: the whole hooked Present, the plugin's drawing in it (its calls
// and the sprite batch's end), milliseconds, and its drawing calls.
struct PresentTime {
  double present = 0;
  double drawing = 0;
  long calls = 0;
};
// Every such frame since attachHost, in order.
SIM_API std::vector<PresentTime> presentTimes();
// Undoes attachHost: the window procedure and Present as they were, the font released.
SIM_API void detachHost();

}  // namespace sim::d3d
