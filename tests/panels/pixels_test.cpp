// Rounding, the float-to-pixel conversion and the saturating sum of integer pixels.
#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "panels/pixels.h"

namespace {

struct RoundCase {
  float value;
  float rounded;
};

TEST(RoundHalfUp, HalvesGoUp) {
  const RoundCase cases[] = {
      {12.5F, 13.0F}, {12.49F, 12.0F}, {-2.5F, -2.0F}, {-2.6F, -3.0F},
      {0.0F, 0.0F},   {12.0F, 12.0F},  {13.5F, 14.0F}, {50.2F, 50.0F},
  };
  for (const RoundCase& c : cases) {
    EXPECT_EQ(roundHalfUp(c.value), c.rounded) << c.value;
  }
}

struct PixelCase {
  float value;
  int pixel;
};

TEST(ToPixel, TruncatesTowardZeroAndSaturates) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  const PixelCase cases[] = {
      {12.7F, 12},
      {-12.7F, -12},
      {258.5F, 258},
      {0.99F, 0},
      {-0.99F, 0},
      {2147483520.0F, 2147483520},  // the largest float below 2^31
      {-2147483648.0F, kMin},
      {2147483648.0F, kMax},
      {1e20F, kMax},
      {-1e20F, kMin},
      {std::numeric_limits<float>::infinity(), kMax},
      {-std::numeric_limits<float>::infinity(), kMin},
      {std::numeric_limits<float>::quiet_NaN(), 0},
      {-std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const PixelCase& c : cases) {
    EXPECT_EQ(toPixel(c.value), c.pixel) << c.value;
  }
}

struct SumCase {
  int pixel;
  std::int64_t offset;
  int sum;
};

TEST(AddPixels, KeepsIntegersAndSaturatesBeyondThem) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr std::int64_t kWideMax = kMax;
  constexpr std::int64_t kWideMin = kMin;
  const SumCase cases[] = {
      {0, 0, 0},
      {0, -5, -5},
      {250, 8, 258},
      {kMax, 0, kMax},
      {kMax, 1, kMax},
      {kMax, 25, kMax},
      {kMax, 11 * kWideMax + 2, kMax},  // a row pitch times a count, beyond the integer
      {kMin, 0, kMin},
      {kMin, -1, kMin},
      {kMin, kWideMin, kMin},
      {kMin, 2, kMin + 2},  // back inside from the integer's end
      {-3, 4 * kWideMin, kMin},
      {kMax - 5, 5, kMax},  // the integer's ends exactly, no further
      {kMin + 5, -5, kMin},
      {1, kWideMax, kMax},
      {-1, kWideMin, kMin},
      {-1, kWideMax, kMax - 1},
  };
  for (const SumCase& c : cases) {
    EXPECT_EQ(addPixels(c.pixel, c.offset), c.sum) << c.pixel << " + " << c.offset;
    // The narrow sum, where the offset is a pixel itself, answers the same.
    if (c.offset >= kWideMin && c.offset <= kWideMax) {
      EXPECT_EQ(addPixels(c.pixel, static_cast<int>(c.offset)), c.sum)
          << c.pixel << " + " << c.offset << " (narrow)";
    }
  }
}

}  // namespace
