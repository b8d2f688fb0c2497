// What the game shows around the overlay, so that a picture reads like the game: a plain
// backdrop, the chat window's last lines, the open input line and the mouse pointer. Painted by
// the frame painter from the host's records.
#pragma once

#include <cstdint>
#include <string_view>

#include "picture/canvas.h"

namespace sim {

void paintBackdrop(Canvas& canvas);
// The chat window's last lines, the lowest ending above the chat anchor.
void paintChatWindow(Canvas& canvas, const RealFont& font, std::uint32_t chatAnchor);
// The input line under the chat window, its text shown literally and the caret after it.
void paintInputLine(Canvas& canvas, const RealFont& font, std::uint32_t chatAnchor,
                    std::string_view text);
// An arrow with its tip at (x, y).
void paintPointer(Canvas& canvas, int x, int y);

}  // namespace sim
