// A real window and device that a run's frames go through, instead of the runner calling the
// plugin's hooks itself: the Windows build's Direct3D mode (d3d/d3d_frame_window.h) is one. The
// front end chooses it and hands the runner a maker; the runner knows nothing behind it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/game.h"
#include "runner/scenario.h"

namespace sim {

struct FrameWindow {
  // Before a frame's messages (which reach the window through the game's sendToWindow): the
  // real cursor where the game's state says, the window's queue dispatched, what the window
  // says of the cursor written back into the game.
  std::function<void(Game& state)> beginFrame;
  // The frame drawn and presented: the plugin draws inside the hooked Present.
  std::function<void(const Game& state)> present;
  // The frame on the screen, as the PNG file `path`.
  std::function<void(const std::string& path, const Game& state)> capture;
  // After the steps, with --live: real time and real input until the window is closed.
  std::function<void()> runLive;
  // After the run: a line for its summary (the Direct3D mode's time in Present), or none.
  std::function<std::string()> summary;
};

// Makes the window at the scenario's screen size; throws std::runtime_error naming what could
// not be made.
using FrameWindowMaker = std::function<std::unique_ptr<FrameWindow>(int width, int height)>;

}  // namespace sim
