// One frame as the player would see it: the scene behind the overlay, the plugin's display list
// of the frame, and the mouse pointer while the input line is open. Called by the scenario
// runner for every captured step, and by the picture tests.
#pragma once

#include "picture/canvas.h"
#include "sampfuncs/host.h"

namespace sim {

// Paints the display list in call order, later drawing over earlier.
void paintDrawList(Canvas& canvas, const RealFont& font, const DrawList& drawn);

// The whole picture of the host's current frame.
Canvas paintFrame(const Host& state, const RealFont& font, int width, int height);

}  // namespace sim
