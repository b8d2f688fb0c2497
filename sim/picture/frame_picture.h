// One frame as the player would see it: the scene behind the overlay, the plugin's display list
// of the frame, and the mouse pointer while the input line is open. Called by the runner's
// pictures (pictures_painted.cpp) for every captured step and GIF frame, by the live window and
// by the picture tests.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "game/game.h"
#include "picture/canvas.h"
#include "picture/scene.h"
#include "sampfuncs/draw_list.h"

namespace sim {

// Paints the display list in call order, later drawing over earlier.
void paintDrawList(Canvas& canvas, const RealFont& font, const DrawList& drawn);

// What the game shows that the host's records do not hold; a batch run keeps the defaults.
struct GameView {
  const std::vector<ChatLine>* chat = nullptr;  // the chat window's lines; null: the stock lines
  std::optional<std::size_t> caret;             // in the input line's text; none: at its end
  const Canvas* backdrop = nullptr;     // paintBackdrop's picture, painted once; null: paint it
  const RealFont* sceneFont = nullptr;  // the chat window's and input line's; null: the overlay's
};

// The whole picture of the current frame: the game as it is, with `drawn` over it.
Canvas paintFrame(const Game& game, const DrawList& drawn, const RealFont& font, int width,
                  int height, const GameView& view = {});
// The same, over every pixel of `canvas`.
void paintFrameOver(Canvas& canvas, const Game& game, const DrawList& drawn, const RealFont& font,
                    const GameView& view = {});

}  // namespace sim
