// The web build's float text against the standard library's std::to_chars, here where it has
// one: every kind of value the trace meets, and a million random bit patterns.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "sampfuncs/float_chars.h"

namespace {

std::string standard(float value) {
  char text[64];
  // to_chars writes no terminating null, so the string is built from the start and the end pointer
  // it returns.
  return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

std::string ours(float value) {
  char text[64];
  return {text, sim::writeShortestFloat(text, value)};
}

TEST(FloatChars, WritesWhatToCharsWritesForTheTracesValues) {
  const float values[] = {0.0F,         -0.0F,        1.0F,      12.5F,         0.1F,
                          -3.75F,       1000.0F,      1024.0F,   1e20F,         1e-20F,
                          123456789.0F, 16777216.0F,  0.000125F, 3.4028235e38F, 1.17549435e-38F,
                          1.4e-45F,     258.0F / 3.0F};
  // Comparing text rather than floats tells -0.0 from 0.0, which are equal as numbers.
  for (const float value : values)
    EXPECT_EQ(ours(value), standard(value)) << standard(value);
}

TEST(FloatChars, WritesWhatToCharsWritesForRandomFloats) {
  // The fixed seed draws the same patterns on every run, so a failure can be repeated.
  std::mt19937 random(23);
  int checked = 0;
  for (int i = 0; i < 1000000; ++i) {
    const auto bits = static_cast<std::uint32_t>(random());
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    // Infinities and NaNs have all eight exponent bits set, one pattern in 256: about 3,900 of the
    // million are skipped, which leaves the count below well above 990000.
    if (!std::isfinite(value)) continue;
    ++checked;
    ASSERT_EQ(ours(value), standard(value)) << "bits " << bits;
  }
  EXPECT_GT(checked, 990000);
}

TEST(FloatChars, WritesWhatToCharsWritesForPixelSteps) {
  for (int i = -20000; i <= 20000; ++i) {
    for (const float step : {0.5F, 0.25F, 0.1F, 1.0F / 3.0F}) {
      // 0.1 and 1/3 have no exact binary form, so their multiples carry rounding that the shortest
      // text must still reproduce; 0.5 and 0.25 stay exact.
      const float value = static_cast<float>(i) * step;
      ASSERT_EQ(ours(value), standard(value));
    }
  }
}

}  // namespace
