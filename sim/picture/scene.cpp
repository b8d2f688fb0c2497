// The game around the overlay.
#include "picture/scene.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sim {
namespace {

constexpr std::uint32_t kSkyTop = 0x4E6A8C;     // backdrop, top row (RGB)
constexpr std::uint32_t kSkyBottom = 0x2B3440;  // backdrop, bottom row (RGB)

constexpr int kChatLeft = 45;  // chat lines' left edge, pixels
constexpr int kChatGap = 2;    // between the last chat line and the anchor, pixels
constexpr std::array<std::string_view, 6> kChatLines = {
    "{A9C4E4}SA-MP {FFFFFF}0.3.7 {A9C4E4}Started",
    "{A9C4E4}Connecting to {FFFFFF}127.0.0.1:7777{A9C4E4}...",
    "{A9C4E4}Connected. Joining the game...",
    "{A9C4E4}Connected to {FFFFFF}Quorvel Simulated Server",
    "{FFD75E}Welcome! Type /help for the server's commands.",
    "{FFFFFF}Lenny_Park: anyone up for a race at the docks?",
};
constexpr int kChatShown = static_cast<int>(kChatLines.size());  // lines the window shows

constexpr int kInputLeft = 40;    // input box's left edge, pixels
constexpr int kInputTop = 8;      // input box's top below the chat anchor, pixels
constexpr int kInputWidth = 500;  // input box's width, pixels
constexpr int kInputPadding = 4;  // text inside the box, pixels
constexpr std::uint32_t kInputFill = 0xA0000000;
constexpr std::uint32_t kInputBorder = 0xC0606060;
constexpr std::uint32_t kInputText = 0xFFFFFFFF;
constexpr std::uint32_t kCaret = 0xFFFFFFFF;

// The pointer: 'X' its outline, '.' its body.
constexpr std::array<std::string_view, 16> kPointer = {
    "X",        "XX",       "X.X",       "X..X",       "X...X",      "X....X",
    "X.....X",  "X......X", "X.......X", "X........X", "X.....XXXX", "X..X..X",
    "X.X X..X", "XX  X..X", "     X..X", "      XX"};
constexpr std::uint32_t kPointerOutline = 0xFF000000;
constexpr std::uint32_t kPointerBody = 0xFFFFFFFF;

std::uint32_t mix(std::uint32_t from, std::uint32_t to, int step, int steps) {
  std::uint32_t mixed = 0;
  for (const unsigned shift : {16U, 8U, 0U}) {
    const auto a = static_cast<int>((from >> shift) & 0xFFU);
    const auto b = static_cast<int>((to >> shift) & 0xFFU);
    mixed |= static_cast<std::uint32_t>(a + (b - a) * step / std::max(steps, 1)) << shift;
  }
  return mixed;
}

int rowHeight(const RealFont& font) {
  return static_cast<int>(std::floor(font.lineHeight() + 0.5F));
}

}  // namespace

void paintBackdrop(Canvas& canvas) {
  for (int y = 0; y < canvas.height(); ++y) {
    fillBox(canvas, 0, y, canvas.width(), 1,
            0xFF000000U | mix(kSkyTop, kSkyBottom, y, canvas.height() - 1));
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
  int top = static_cast<int>(std::min<std::uint32_t>(chatAnchor, 1U << 20)) - kChatGap - step;
  int shown = 0;
  for (auto line = lines.rbegin(); line != lines.rend() && shown < kChatShown; ++line, ++shown) {
    const float end = text(canvas, font, line->tagged, 0xFFFFFFFF, static_cast<float>(kChatLeft),
                           static_cast<float>(top), {true, true});
    if (!line->plain.empty())
      text(canvas, font, line->plain, 0xFFFFFFFF, end, static_cast<float>(top), {false, true});
    top -= step;
  }
}

void paintInputLine(Canvas& canvas, const RealFont& font, std::uint32_t chatAnchor,
                    std::string_view typed, std::size_t caretAt) {
  const int top = static_cast<int>(std::min<std::uint32_t>(chatAnchor, 1U << 20)) + kInputTop;
  const int height = rowHeight(font) + 2 * kInputPadding;
  const auto left = static_cast<float>(kInputLeft + kInputPadding + 2);
  borderedBox(canvas, kInputLeft, top, kInputWidth, height, kInputFill, 1, kInputBorder);
  text(canvas, font, typed, kInputText, left, static_cast<float>(top + kInputPadding),
       {false, false});
  const float before = std::floor(left) + font.length(typed.substr(0, caretAt), false);
  const auto caret = static_cast<int>(before) + 1;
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
