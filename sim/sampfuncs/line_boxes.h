// The pixels the host's DrawLine covers, as boxes: one rasteriser for every painter of the
// display list (the pictures' canvas, the Direct3D renderer), so that they agree to the pixel.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace sim {

// From (x1, y1) up to, not including, (x2, y2), `width` pixels thick (at least 1): calls
// box(x, y, w, h) for each box of the line. A straight line is one box, so that a translucent
// thick line blends each pixel once; a slanted one a square of the thickness at each step.
template <typename Box>
void lineBoxes(int x1, int y1, int x2, int y2, int width, Box box) {
  const int dx = x2 - x1;
  const int dy = y2 - y1;
  const int thickness = std::max(width, 1);
  const int before = (thickness - 1) / 2;  // pixels of the thickness left of or above the line
  if (dx == 0) {
    box(x1 - before, dy > 0 ? y1 : y2 + 1, thickness, std::abs(dy));
    return;
  }
  if (dy == 0) {
    box(dx > 0 ? x1 : x2 + 1, y1 - before, std::abs(dx), thickness);
    return;
  }
  const int steps = std::max(std::abs(dx), std::abs(dy));
  for (int i = 0; i < steps; ++i) {
    const int px = x1 + static_cast<int>(std::lround(static_cast<double>(dx) * i / steps));
    const int py = y1 + static_cast<int>(std::lround(static_cast<double>(dy) * i / steps));
    box(px - before, py - before, thickness, thickness);
  }
}

}  // namespace sim
