// One frame as the player would see it: the scene behind the overlay, the plugin's display list
// of the frame, and the mouse pointer while the input line is open. Called by the scenario
// runner for every captured step, and by the picture tests.
#pragma once

#include "game/game.h"
#include "picture/canvas.h"
#include "sampfuncs/draw_list.h"

namespace sim {

// Paints the display list in call order, later drawing over earlier.
void paintDrawList(Canvas& canvas, const RealFont& font, const DrawList& drawn);

// The whole picture of the current frame: the game as it is, with `drawn` over it.
Canvas paintFrame(const Game& game, const DrawList& drawn, const RealFont& font, int width,
                  int height);

}  // namespace sim
