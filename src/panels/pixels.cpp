// Rounding and float-to-pixel conversion.
#include "panels/pixels.h"

#include <cmath>
#include <limits>

float roundHalfUp(float v) {
  return std::floor(v + 0.5F);
}

int toPixel(float v) {
  constexpr float kIntLimit = 2147483648.0F;  // 2^31, exactly representable
  // NaN fails both comparisons below, so without this test it would reach the cast.
  if (std::isnan(v)) return 0;
  if (v >= kIntLimit) return std::numeric_limits<int>::max();
  // Strict, unlike the upper test: -2^31 itself fits an int.
  if (v < -kIntLimit) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}
