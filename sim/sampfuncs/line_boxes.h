// The pixels the host's DrawLine covers, as boxes: one rasteriser for every painter of the
// display list (the pictures' canvas, the Direct3D renderer), so that they agree to the pixel.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "sampfuncs/pixel_boxes.h"

namespace sim {

// Where boxes are wanted: [0, width) by [0, height); what lies outside is never seen. The
// default reaches beyond any screen.
struct LineBounds {
  int width = kFarPixels;   // pixels
  int height = kFarPixels;  // pixels
};

namespace line_detail {

// The steps i of [0, steps) at which start + delta * i / steps, rounded, can lie in [low, high]:
// a half-open range, one step wider each side than the exact one for the rounding.
inline std::pair<std::int64_t, std::int64_t> stepsWithin(std::int64_t start, std::int64_t delta,
                                                         std::int64_t steps, std::int64_t low,
                                                         std::int64_t high) {
  using Range = std::pair<std::int64_t, std::int64_t>;
  if (delta == 0) return start >= low && start <= high ? Range{0, steps} : Range{0, 0};
  const double scale = static_cast<double>(steps) / static_cast<double>(delta);
  double from = static_cast<double>(low - start) * scale;
  double to = static_cast<double>(high - start) * scale;
  if (from > to) std::swap(from, to);
  const double first = std::max(std::floor(from) - 1.0, 0.0);
  const double end = std::min(std::ceil(to) + 2.0, static_cast<double>(steps));
  if (first >= end) return {0, 0};
  return {static_cast<std::int64_t>(first), static_cast<std::int64_t>(end)};
}

}  // namespace line_detail

// From (x1, y1) up to, not including, (x2, y2), `width` pixels thick (at least 1, at most what
// covers the bounds from anywhere in them): calls box(x, y, w, h) for each box of the line, cut
// to the bounds, none that the bounds do not hold. A straight line is one box, so that a
// translucent thick line blends each pixel once; a slanted one a square of the thickness at each
// step, only the steps that reach the bounds taken: any line costs the bounds' size at most, and
// the arithmetic is in 64 bits, so any ints are defined.
template <typename Box>
void lineBoxes(int x1, int y1, int x2, int y2, int width, Box box, LineBounds bounds = {}) {
  const std::int64_t dx = std::int64_t{x2} - x1;
  const std::int64_t dy = std::int64_t{y2} - y1;
  const int thickness = std::clamp(width, 1, 2 * std::max(bounds.width, bounds.height) + 1);
  const int before = (thickness - 1) / 2;  // pixels of the thickness left of or above the line
  const auto cut = [&](std::int64_t left, std::int64_t top, std::int64_t w, std::int64_t h) {
    const std::int64_t l = std::clamp<std::int64_t>(left, 0, bounds.width);
    const std::int64_t r = std::clamp<std::int64_t>(left + w, 0, bounds.width);
    const std::int64_t t = std::clamp<std::int64_t>(top, 0, bounds.height);
    const std::int64_t b = std::clamp<std::int64_t>(top + h, 0, bounds.height);
    if (l < r && t < b)
      box(static_cast<int>(l), static_cast<int>(t), static_cast<int>(r - l),
          static_cast<int>(b - t));
  };
  if (dx == 0) {
    cut(std::int64_t{x1} - before, dy > 0 ? y1 : std::int64_t{y2} + 1, thickness, std::abs(dy));
    return;
  }
  if (dy == 0) {
    cut(dx > 0 ? x1 : std::int64_t{x2} + 1, std::int64_t{y1} - before, std::abs(dx), thickness);
    return;
  }
  const std::int64_t steps = std::max(std::abs(dx), std::abs(dy));
  const std::int64_t reachLow = before - thickness + 1;  // a square from here reaches 0
  const auto [xFirst, xEnd] =
      line_detail::stepsWithin(x1, dx, steps, reachLow, bounds.width - 1 + before);
  const auto [yFirst, yEnd] =
      line_detail::stepsWithin(y1, dy, steps, reachLow, bounds.height - 1 + before);
  for (std::int64_t i = std::max(xFirst, yFirst); i < std::min(xEnd, yEnd); ++i) {
    const std::int64_t px = x1 + std::llround(static_cast<double>(dx) * static_cast<double>(i) /
                                              static_cast<double>(steps));
    const std::int64_t py = y1 + std::llround(static_cast<double>(dy) * static_cast<double>(i) /
                                              static_cast<double>(steps));
    cut(px - before, py - before, thickness, thickness);
  }
}

}  // namespace sim
