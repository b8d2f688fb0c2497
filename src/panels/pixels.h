// Pixel arithmetic of the panels' layout: the rounding and centring rules, the one conversion of a
// float coordinate to the renderer's integers, and the one saturating sum of integer pixels. Used
// by the row primitives and both panels, on every row, so all are inline.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// floor(v + 0.5) in single precision: halves go up (12.5 -> 13, -2.5 -> -2).
inline float roundHalfUp(float v) {
  return std::floor(v + 0.5F);
}

// The centring rule of both panels: where a text `length` wide starts when centred on `centre`
// (from its column's left edge), that edge being the sum of `lefts`; rounded half up. The float
// sums are made in the order given, after the difference, as the layouts' rounding depends on it.
template <typename... Lefts>
inline float centredX(float centre, float length, Lefts... lefts) {
  float x = centre - length / 2.0F;
  ((x += lefts), ...);
  return roundHalfUp(x);
}

// A float coordinate as the renderer's integer: truncated toward zero. A value the integer cannot
// hold saturates (NaN gives 0), so a wild font metric cannot make the conversion undefined.
inline int toPixel(float v) {
  constexpr float kIntLimit = 2147483648.0F;  // 2^31, exactly representable
  if (std::isnan(v)) return 0;
  if (v >= kIntLimit) return std::numeric_limits<int>::max();
  if (v < -kIntLimit) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

// The sum of two pixels, saturated: a coordinate grown from a saturated one stays at the integer's
// end instead of overflowing. Every row makes two, so the overflow is the addition's own flag
// rather than a wide sum and two comparisons.
inline int addPixels(int pixel, int offset) {
  int sum = 0;
  if (__builtin_add_overflow(pixel, offset, &sum))
    return offset > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
  return sum;
}

// The same with a wide offset, so that a caller's product of pixels (a row pitch times a count)
// is saturated once, with the sum.
inline int addPixels(int pixel, std::int64_t offset) {
  constexpr std::int64_t kMax = std::numeric_limits<int>::max();
  constexpr std::int64_t kMin = std::numeric_limits<int>::min();
  const std::int64_t sum = std::int64_t{pixel} + offset;
  return static_cast<int>(sum > kMax ? kMax : sum < kMin ? kMin : sum);
}
