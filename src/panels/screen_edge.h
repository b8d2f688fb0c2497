// The screen's bottom edge as the game reports its resolution: a row, group header, "+K more" line
// or footer that lies wholly below it cannot show, and the panels draw none. Read once a frame by
// each panel, before its first row.
#pragma once

#include <cstdint>
#include <limits>

#include "host/samp_memory.h"

// A resolution outside these sides is no screen we know of (the game not up yet, another build's
// memory): then every line is drawn, as on a screen without end.
constexpr std::int32_t kLeastScreenSide = 200;   // px
constexpr std::int32_t kMostScreenSide = 16384;  // px

struct ScreenEdge {
  // The lowest top a line may have and still show a pixel: the screen's height, as a glyph may
  // stand a pixel above its text's top (D3DX9 and the game's fonts place them so).
  std::int64_t lastTop;
};

// The edge for lines that go down the screen `leastPitch` or more pixels apart. With a pitch
// below 0 (a hostile font) a later line may come back up, so every line is drawn.
inline ScreenEdge screenEdge(int leastPitch) {
  const samp::ScreenSize size = samp::screenSize();
  const auto plausible = [](std::int32_t side) {
    return side >= kLeastScreenSide && side <= kMostScreenSide;
  };
  if (leastPitch < 0 || !plausible(size.width) || !plausible(size.height))
    return ScreenEdge{std::numeric_limits<std::int64_t>::max()};
  return ScreenEdge{size.height};
}

// Whether a line whose top is `top` lies wholly below the screen.
inline bool belowScreen(const ScreenEdge& edge, int top) {
  return top > edge.lastTop;
}
inline bool belowScreen(const ScreenEdge& edge, float top) {
  return top > static_cast<float>(edge.lastTop);
}
