// What the trace-writing host (libsampfuncs-sim.so, SAMPFUNCS.asi on Windows) keeps beside the
// simulated game (game/game.h): the frame count of the trace lines, the trace, this frame's
// display list, the real font it measures with and the real device it draws on (the Windows
// build's Direct3D mode, sim/d3d). Its recorder (trace_recorder.cpp) writes into it; the scenario
// runner, the pictures and the tests read it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/sim_api.h"
#include "sampfuncs/draw_list.h"
#include "sampfuncs/trace.h"

namespace sim {

class RealFont;
class DeviceRenderer;

struct TraceHost {
  std::int64_t frame = 0;
  TraceWriter trace;
  DrawList drawn;                            // this frame's drawing, for pictures
  bool keepsDrawing = true;                  // drawn is filled; a run with no pictures says no
  std::shared_ptr<const RealFont> realFont;  // measures instead of the game's font when set
  // When set, CreateNewFont opens the face asked for from this Windows font folder into
  // realFont (else fallbackFont), as the game's Direct3D host would make it.
  std::string gameFontFolder;
  std::string fallbackFont;
  std::vector<std::string> notes;    // what the run should tell its user (a face not found)
  DeviceRenderer* device = nullptr;  // draws and measures too when set (Direct3D mode)
};

SIM_API TraceHost& traceHost();

// A fresh game (resetGame) and a fresh host: frame 0, trace detached, nothing drawn.
SIM_API void resetHost();

}  // namespace sim
