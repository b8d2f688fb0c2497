// The game around the overlay.
#include "picture/scene.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "picture/scene_layout.h"

namespace sim {

using namespace scene;  // NOLINT(google-build-using-namespace): the scene's own data

namespace {

int rowHeight(const RealFont& font) {
  return static_cast<int>(std::floor(font.lineHeight() + 0.5F));
}

}  // namespace

void paintBackdrop(Canvas& canvas) {
  for (int y = 0; y < canvas.height(); ++y) {
    fillBox(canvas, 0, y, canvas.width(), 1, 0xFF000000U | skyRow(y, canvas.height()));
  }
}

void paintChatWindow(Canvas& canvas, const RealFont& font, std::uint32_t chatAnchor) {
  const int step = rowHeight(font) + 1;
  int top = anchorRow(chatAnchor) - kChatGap - step;
  for (auto line = kChatLines.rbegin(); line != kChatLines.rend(); ++line) {
    text(canvas, font, *line, 0xFFFFFFFF, static_cast<float>(kChatLeft), static_cast<float>(top),
         {true, true});
    top -= step;
  }
}

void paintInputLine(Canvas& canvas, const RealFont& font, std::uint32_t chatAnchor,
                    std::string_view typed) {
  const int top = anchorRow(chatAnchor) + kInputTop;
  const int height = rowHeight(font) + 2 * kInputPadding;
  borderedBox(canvas, kInputLeft, top, kInputWidth, height, kInputFill, 1, kInputBorder);
  const float end =
      text(canvas, font, typed, kInputText, static_cast<float>(kInputLeft + kInputPadding + 2),
           static_cast<float>(top + kInputPadding), {false, false});
  const auto caret = static_cast<int>(end) + 1;
  line(canvas, caret, top + kInputPadding, caret, top + kInputPadding + rowHeight(font), 1, kCaret);
}

void paintPointer(Canvas& canvas, int x, int y) {
  for (std::size_t row = 0; row < kPointer.size(); ++row) {
    for (std::size_t column = 0; column < kPointer[row].size(); ++column) {
      const char cell = kPointer[row][column];
      if (cell == ' ') continue;
      canvas.blend(x + static_cast<int>(column), y + static_cast<int>(row),
                   cell == 'X' ? kPointerOutline : kPointerBody);
    }
  }
}

}  // namespace sim
