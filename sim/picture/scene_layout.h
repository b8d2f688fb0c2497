// The game around the overlay, as data: the backdrop's colours, the chat window's lines, the
// input line's box and the mouse pointer's shape. The picture painter (scene.cpp) and the
// Direct3D scene of the Windows build (sim/d3d) both draw from it.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace sim::scene {

inline constexpr std::uint32_t kSkyTop = 0x4E6A8C;     // backdrop, top row (RGB)
inline constexpr std::uint32_t kSkyBottom = 0x2B3440;  // backdrop, bottom row (RGB)

// The game's texts in the face the plugin asks for by default, at the same size.
inline constexpr char kChatFace[] = "Small Fonts";
inline constexpr int kChatFontSize = 8;  // points

inline constexpr int kChatLeft = 45;  // chat lines' left edge, pixels
inline constexpr int kChatGap = 2;    // between the last chat line and the anchor, pixels
inline constexpr std::array<std::string_view, 6> kChatLines = {
    "{A9C4E4}SA-MP {FFFFFF}0.3.7 {A9C4E4}Started",
    "{A9C4E4}Connecting to {FFFFFF}127.0.0.1:7777{A9C4E4}...",
    "{A9C4E4}Connected. Joining the game...",
    "{A9C4E4}Connected to {FFFFFF}Quorvel Simulated Server",
    "{FFD75E}Welcome! Type /help for the server's commands.",
    "{FFFFFF}Lenny_Park: anyone up for a race at the docks?",
};

inline constexpr int kInputLeft = 40;    // input box's left edge, pixels
inline constexpr int kInputTop = 8;      // input box's top below the chat anchor, pixels
inline constexpr int kInputWidth = 500;  // input box's width, pixels
inline constexpr int kInputPadding = 4;  // text inside the box, pixels
inline constexpr std::uint32_t kInputFill = 0xA0000000;
inline constexpr std::uint32_t kInputBorder = 0xC0606060;
inline constexpr std::uint32_t kInputText = 0xFFFFFFFF;
inline constexpr std::uint32_t kCaret = 0xFFFFFFFF;

// The pointer: 'X' its outline, '.' its body.
inline constexpr std::array<std::string_view, 16> kPointer = {
    "X",        "XX",       "X.X",       "X..X",       "X...X",      "X....X",
    "X.....X",  "X......X", "X.......X", "X........X", "X.....XXXX", "X..X..X",
    "X.X X..X", "XX  X..X", "     X..X", "      XX"};
inline constexpr std::uint32_t kPointerOutline = 0xFF000000;
inline constexpr std::uint32_t kPointerBody = 0xFFFFFFFF;

// The backdrop's colour of row `y` of `height` rows: top to bottom, channel by channel.
inline std::uint32_t skyRow(int y, int height) {
  const int steps = std::max(height - 1, 1);
  std::uint32_t mixed = 0;
  for (const unsigned shift : {16U, 8U, 0U}) {
    const auto a = static_cast<int>((kSkyTop >> shift) & 0xFFU);
    const auto b = static_cast<int>((kSkyBottom >> shift) & 0xFFU);
    mixed |= static_cast<std::uint32_t>(a + (b - a) * y / steps) << shift;
  }
  return mixed;
}

// The chat anchor as a pixel row, kept in range.
inline int anchorRow(std::uint32_t chatAnchor) {
  return static_cast<int>(std::min<std::uint32_t>(chatAnchor, 1U << 20));
}

}  // namespace sim::scene
