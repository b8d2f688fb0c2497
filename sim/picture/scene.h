// What the game shows around the overlay, so that a picture reads like the game: a plain
// backdrop, the chat window's last lines, the open input line and the mouse pointer. Painted by
// the frame painter from the host's records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "picture/canvas.h"

namespace sim {

// One line of the chat window: a part in colour tags (the server's messages, a speaker's name),
// then a part shown literally (what a player typed).
struct ChatLine {
  std::string tagged;
  std::string plain;
};

// The chat window as the game opens it.
const std::vector<ChatLine>& stockChatLines();

void paintBackdrop(Canvas& canvas);
// The chat window's last lines, the lowest ending above the chat anchor.
void paintChatWindow(Canvas& canvas, const RealFont& font, std::uint32_t chatAnchor,
                     const std::vector<ChatLine>& lines);
// The input line under the chat window, its text shown literally and the caret before the byte
// at `caret` (after the text when it is the text's length or more).
void paintInputLine(Canvas& canvas, const RealFont& font, std::uint32_t chatAnchor,
                    std::string_view text, std::size_t caret);
// An arrow with its tip at (x, y).
void paintPointer(Canvas& canvas, int x, int y);

}  // namespace sim
