// Wide integer pixel arithmetic saturated to the renderer's integers.
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "panels/pixels.h"

namespace {

// Feeds 64-bit values to clampPixel and checks that one an int can hold comes back unchanged,
// while one beyond either end becomes the nearest int limit.
struct ClampCase {
  std::int64_t value;
  int pixel;
};

TEST(ClampPixel, KeepsIntegersAndSaturatesBeyondThem) {
  // The limits are held in 64 bits so that rows such as kMax + 1 and 2 * kMin don't overflow. With
  // a 32-bit int, plain narrowing would turn 12 * kMax + 2 into -10.
  constexpr std::int64_t kMax = std::numeric_limits<int>::max();
  constexpr std::int64_t kMin = std::numeric_limits<int>::min();
  const ClampCase cases[] = {
      {0, 0},
      {-5, -5},
      {258, 258},
      {kMax, std::numeric_limits<int>::max()},
      {kMax + 1, std::numeric_limits<int>::max()},
      {kMax + 25, std::numeric_limits<int>::max()},
      {12 * kMax + 2, std::numeric_limits<int>::max()},
      {kMin, std::numeric_limits<int>::min()},
      {kMin - 1, std::numeric_limits<int>::min()},
      {2 * kMin, std::numeric_limits<int>::min()},
  };
  for (const ClampCase& c : cases) {
    EXPECT_EQ(clampPixel(c.value), c.pixel) << c.value;
  }
}

}  // namespace
