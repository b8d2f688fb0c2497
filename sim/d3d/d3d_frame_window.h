// The Direct3D session (d3d_session.h) as the runner's frame window: what quorvel-sim --d3d
// hands the runner. Chosen by the front end (main.cpp), as it chooses the live window.
#pragma once

#include <memory>

#include "runner/frame_window.h"

namespace sim::d3d {

// Throws std::runtime_error naming what could not be made, as the session does.
std::unique_ptr<FrameWindow> openFrameWindow(int width, int height);

}  // namespace sim::d3d
