// The painter's primitives given what a hostile host can make the plugin draw: coordinates and
// sizes at the ends of int, positions that are NaN or infinite. Each paints what the canvas holds
// of it, in time bounded by the canvas, never more and never undefined.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>

#include "picture/canvas.h"
#include "picture/scene.h"
#include "sampfuncs/pixel_boxes.h"
#include "sampfuncs/real_font.h"

namespace quorvel::test {
namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 32;
// 64 * 32 = 2048 pixels, the count when the whole canvas is lit.
constexpr int kAll = kWidth * kHeight;
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr std::uint32_t kWhite = 0xFFFFFFFFU;
// Negative, so it can't be mistaken for a pixel count.
constexpr int kAsAtOrigin = -1;  // the text painted at (0, 0), pixel for pixel

// The font is opened on first use and shared by the cases; the static pointer keeps the returned
// reference valid until the program ends.
const sim::RealFont& dejaVu() {
  static const std::shared_ptr<const sim::RealFont> font =
      sim::RealFont::open(QUORVEL_DEFAULT_FONT, sim::kRealFontPixels);
  return *font;
}

// A paint call with its expected outcome. The name becomes part of the test's name, so it must be
// unique and hold only letters, digits and underscores.
struct HostileCase {
  const char* name;
  std::function<void(sim::Canvas&)> paint;
  int lit;  // pixels painted, or kAsAtOrigin
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in place of the
// struct's raw bytes.
void PrintTo(const HostileCase& c, std::ostream* out) {
  *out << c.name;
}

// The canvas starts out black, so a pixel that is not 0 afterwards was painted.
sim::Canvas painted(const std::function<void(sim::Canvas&)>& paint) {
  sim::Canvas canvas(kWidth, kHeight, 0);
  paint(canvas);
  return canvas;
}

// Black paint is not counted, which is why the cases draw their visible parts in white.
int litPixels(const sim::Canvas& canvas) {
  int lit = 0;
  for (const std::uint32_t rgb : canvas.pixels())
    lit += rgb != 0 ? 1 : 0;
  return lit;
}

// The position is captured by value because the function outlives this call in the case table. The
// font is fetched when the text is painted, not while the table is being built.
std::function<void(sim::Canvas&)> textAt(float x, float y) {
  return [x, y](sim::Canvas& canvas) { sim::text(canvas, dejaVu(), "Ab", kWhite, x, y); };
}

using sim::borderedBox;
using sim::fillBox;
using sim::line;

// Boxes take a position and a size, lines two end points. Sums such as kMax - 5 + kMax do not fit
// an int, while kMin + kMax is -1, so a box from kMin ends left of the canvas and lights nothing.
// The diagonal between the ends of int passes through x = y and lights one pixel in each of the 32
// rows. A line of width kMin is still painted one pixel thick: 10 pixels from x = 0 to 10, the end
// left out.
const HostileCase kCases[] = {
    {"box_past_int_max", [](auto& c) { fillBox(c, kMax - 5, 0, kMax, 10, kWhite); }, 0},
    {"box_from_int_min", [](auto& c) { fillBox(c, kMin, kMin, kMax, kMax, kWhite); }, 0},
    {"box_over_everything", [](auto& c) { fillBox(c, -10, -10, kMax, kMax, kWhite); }, kAll},
    {"box_width_int_min", [](auto& c) { fillBox(c, 10, 0, kMin, kMax, kWhite); }, 0},
    {"bordered_at_int_max",
     [](auto& c) { borderedBox(c, kMax - 1, kMax - 1, kMax, kMax, kWhite, 1, kWhite); }, 0},
    {"bordered_border_int_max", [](auto& c) { borderedBox(c, 0, 0, kMax, kMax, 0, kMax, kWhite); },
     kAll},
    {"bordered_from_int_min",
     [](auto& c) { borderedBox(c, kMin, kMin, kMax, kMax, kWhite, 3, kWhite); }, 0},
    {"bordered_negative_size", [](auto& c) { borderedBox(c, 0, 0, -5, 10, kWhite, 2, kWhite); }, 0},
    {"line_across_int", [](auto& c) { line(c, kMin, kMin, kMax, kMax, 1, kWhite); }, kHeight},
    {"line_back_across_int", [](auto& c) { line(c, kMax, kMax, kMin, kMin, 1, kWhite); }, kHeight},
    {"line_vertical_int", [](auto& c) { line(c, 5, kMin, 5, kMax, 1, kWhite); }, kHeight},
    {"line_horizontal_int", [](auto& c) { line(c, kMax, 3, kMin, 3, 1, kWhite); }, kWidth},
    {"line_width_int_max", [](auto& c) { line(c, 0, 0, 10, 5, kMax, kWhite); }, kAll},
    {"line_width_int_min", [](auto& c) { line(c, 0, 0, 10, 0, kMin, kWhite); }, 10},
    {"line_off_canvas", [](auto& c) { line(c, 100, 0, kMax, kMax / 2, 1, kWhite); }, 0},
    {"text_at_nan", textAt(kNaN, kNaN), kAsAtOrigin},
    {"text_at_infinity", textAt(kInf, 0.0F), 0},
    {"text_at_minus_infinity", textAt(-kInf, 0.0F), 0},
    {"text_far_below", textAt(0.0F, 3e38F), 0},
    {"text_far_left", textAt(-1e30F, 0.0F), 0},
    {"text_far_above", textAt(0.0F, -kInf), 0},
    {"pointer_at_int_max", [](auto& c) { sim::paintPointer(c, kMax, kMax); }, 0},
    {"pointer_at_int_min", [](auto& c) { sim::paintPointer(c, kMin, 0); }, 0},
    {"input_line_far_below",
     [](auto& c) { sim::paintInputLine(c, dejaVu(), 0xFFFFFFFFU, "abc", 2); }, 0},
    {"chat_far_below",
     [](auto& c) { sim::paintChatWindow(c, dejaVu(), 0xFFFFFFFFU, sim::stockChatLines()); }, 0},
};

class HostilePaint : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostilePaint, PaintsOnlyWhatTheCanvasHolds) {
  const HostileCase& c = GetParam();
  const sim::Canvas canvas = painted(c.paint);
  if (c.lit == kAsAtOrigin) {
    // Checked first, since two empty canvases would also compare equal.
    EXPECT_GT(litPixels(canvas), 0);
    EXPECT_EQ(canvas.pixels(), painted(textAt(0.0F, 0.0F)).pixels());
  } else {
    EXPECT_EQ(litPixels(canvas), c.lit);
  }
}

// Names the tests after their cases instead of numbering them.
INSTANTIATE_TEST_SUITE_P(Cases, HostilePaint, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HostileCase>& param) {
                           return std::string(param.param.name);
                         });

// Rounding is towards minus infinity: -0.5 gives -1, where a plain cast would give 0. NaN becomes
// 0, and values beyond int, for which a cast is undefined, stop at kFarPixels on either side; 3e38
// is finite but ends there just as infinity does.
TEST(FloorPixel, RoundsDownAndSaturates) {
  EXPECT_EQ(sim::floorPixel(12.75F), 12);
  EXPECT_EQ(sim::floorPixel(-0.5F), -1);
  EXPECT_EQ(sim::floorPixel(kNaN), 0);
  EXPECT_EQ(sim::floorPixel(kInf), sim::kFarPixels);
  EXPECT_EQ(sim::floorPixel(-kInf), -sim::kFarPixels);
  EXPECT_EQ(sim::floorPixel(3e38F), sim::kFarPixels);
}

}  // namespace
}  // namespace quorvel::test
