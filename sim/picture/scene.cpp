// The game around the overlay.
#include "picture/scene.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "picture/scene_layout.h"
#include "sampfuncs/pixel_boxes.h"

namespace sim {

using namespace scene;  // NOLINT(google-build-using-namespace): the scene's own data

namespace {

// Paints the surroundings of the overlay straight onto a canvas, taking positions, colours and
// shapes from scene_layout.h. The chat window and the input line both hang on the chat anchor's
// row, the one stacked upwards from it and the other below it, and share rowHeight so that their
// spacing follows the font. Nothing is kept between calls except the stock chat lines, built once.
constexpr int kChatShown = static_cast<int>(kChatLines.size());  // lines the window shows

int rowHeight(const RealFont& font) {
  return floorPixel(font.lineHeight() + 0.5F);
}

}  // namespace

void paintBackdrop(Canvas& canvas) {
  for (int y = 0; y < canvas.height(); ++y) {
    // skyRow gives only RGB, so the opaque alpha is added here.
    fillBox(canvas, 0, y, canvas.width(), 1, 0xFF000000U | skyRow(y, canvas.height()));
  }
}

const std::vector<ChatLine>& stockChatLines() {
  static const std::vector<ChatLine> lines = [] {
    std::vector<ChatLine> stock;
    for (const std::string_view line : kChatLines)
      stock.push_back({std::string(line), {}});
    return stock;
  }();
  return lines;
}

void paintChatWindow(Canvas& canvas, const RealFont& font, std::uint32_t chatAnchor,
                     const std::vector<ChatLine>& lines) {
  const int step = rowHeight(font) + 1;
  // With an anchor of 200 and rows 11 high, step is 12 and the newest line starts at 186, the one
  // above it at 174.
  int top = anchorRow(chatAnchor) - kChatGap - step;
  int shown = 0;
  // Runs from the newest line back, so of 8 lines the oldest 2 are left out; an empty list paints
  // nothing.
  for (auto line = lines.rbegin(); line != lines.rend() && shown < kChatShown; ++line, ++shown) {
    // The returned x is where the tagged part ended, and the plain part continues from there.
    const float end = text(canvas, font, line->tagged, 0xFFFFFFFF, static_cast<float>(kChatLeft),
                           static_cast<float>(top), {true, true});
    if (!line->plain.empty())
      text(canvas, font, line->plain, 0xFFFFFFFF, end, static_cast<float>(top), {false, true});
    top -= step;
  }
}

void paintInputLine(Canvas& canvas, const RealFont& font, std::uint32_t chatAnchor,
                    std::string_view typed, std::size_t caretAt) {
  const int top = anchorRow(chatAnchor) + kInputTop;
  const int height = rowHeight(font) + 2 * kInputPadding;
  const auto left = static_cast<float>(kInputLeft + kInputPadding + 2);
  borderedBox(canvas, kInputLeft, top, kInputWidth, height, kInputFill, 1, kInputBorder);
  text(canvas, font, typed, kInputText, left, static_cast<float>(top + kInputPadding),
       {false, false});
  // substr cuts a caretAt beyond the text to its length, so the caret then stands after the last
  // character.
  const float before = std::floor(left) + font.length(typed.substr(0, caretAt), false);
  const int caret = floorPixel(before) + 1;
  line(canvas, caret, top + kInputPadding, caret, top + kInputPadding + rowHeight(font), 1, kCaret);
}

void paintPointer(Canvas& canvas, int x, int y) {
  for (std::size_t row = 0; row < kPointer.size(); ++row) {
    for (std::size_t column = 0; column < kPointer[row].size(); ++column) {
      const char cell = kPointer[row][column];
      // Blank cells leave the picture beneath untouched; rows differ in length, so each is walked
      // to its own end.
      if (cell == ' ') continue;
      canvas.blend(std::int64_t{x} + static_cast<std::int64_t>(column),
                   std::int64_t{y} + static_cast<std::int64_t>(row),
                   cell == 'X' ? kPointerOutline : kPointerBody);
    }
  }
}

}  // namespace sim
