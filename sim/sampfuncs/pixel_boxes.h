// Whole pixels from the numbers a plugin draws with: a float position floored and saturated, a
// box's edges in 64 bits, a bordered box's parts. Shared by every painter of the display list
// (the pictures' canvas, the Direct3D renderer), so that any int or float is defined in both.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sim {

// Farther than any screen from the origin, and small enough that sums of a few such stay in an
// int and that a float holds every whole pixel up to it.
inline constexpr int kFarPixels = 1 << 24;

// A position in pixels as a whole pixel, rounded down: NaN is 0, and a position farther than
// kFarPixels from the origin saturates there.
inline int floorPixel(float position) {
  if (std::isnan(position)) return 0;
  constexpr auto kFar = static_cast<float>(kFarPixels);
  return static_cast<int>(std::floor(std::clamp(position, -kFar, kFar)));
}

// The pixels [left, right) x [top, bottom); empty when right <= left or bottom <= top.
struct BoxEdges {
  std::int64_t left;
  std::int64_t top;
  std::int64_t right;
  std::int64_t bottom;
};

inline BoxEdges boxEdges(int x, int y, int w, int h) {
  return {x, y, std::int64_t{x} + w, std::int64_t{y} + h};
}

// The host's bordered box: paint(edges, border) for the fill, then, when there is a border, for
// its top, bottom, left and right strips. The border lies inside the box, at most half its
// smaller side.
template <typename Paint>
void borderedBoxParts(int x, int y, int w, int h, int border, Paint paint) {
  const std::int64_t b = std::clamp(border, 0, std::max(0, std::min(w, h) / 2));
  const BoxEdges box = boxEdges(x, y, w, h);
  paint(BoxEdges{box.left + b, box.top + b, box.right - b, box.bottom - b}, false);
  if (b == 0) return;
  paint(BoxEdges{box.left, box.top, box.right, box.top + b}, true);
  paint(BoxEdges{box.left, box.bottom - b, box.right, box.bottom}, true);
  paint(BoxEdges{box.left, box.top + b, box.left + b, box.bottom - b}, true);
  paint(BoxEdges{box.right - b, box.top + b, box.right, box.bottom - b}, true);
}

}  // namespace sim
