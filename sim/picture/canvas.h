// An opaque RGB picture and the primitives that paint on it with ARGB alpha blending. The frame
// painter and the scene behind the overlay draw with these; everything is clipped to the canvas,
// and whatever the coordinates (a hostile host's included), the work is bounded by its size.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "sampfuncs/real_font.h"

namespace sim {

class Canvas {
 public:
  Canvas(int width, int height, std::uint32_t rgb);

  int width() const { return width_; }
  int height() const { return height_; }
  // 0xRRGGBB; outside the canvas 0.
  std::uint32_t pixel(int x, int y) const;
  // Row by row, 0xRRGGBB each: for the GIF writer and the live window's texture.
  const std::vector<std::uint32_t>& pixels() const { return pixels_; }
  // Blends an ARGB colour, its alpha scaled by coverage (0-255), over one pixel; none outside.
  void blend(std::int64_t x, std::int64_t y, std::uint32_t argb, unsigned coverage = 255);

 private:
  int width_;
  int height_;
  std::vector<std::uint32_t> pixels_;
};

void fillBox(Canvas& canvas, int x, int y, int w, int h, std::uint32_t argb);
// The border lies inside the box; the fill covers what it leaves.
void borderedBox(Canvas& canvas, int x, int y, int w, int h, std::uint32_t fill, int border,
                 std::uint32_t borderArgb);
// From (x1, y1) up to, not including, (x2, y2); `width` pixels thick, at most twice the canvas's
// larger side and one (enough to cover it from anywhere on it).
void line(Canvas& canvas, int x1, int y1, int x2, int y2, int width, std::uint32_t argb);

struct TextStyle {
  bool colorTags = true;  // "{RRGGBB}" and "{AARRGGBB}" switch the colour and are not shown
  bool shadow = false;    // a black copy one pixel right and down, under the text
};

// Prints with the text's top-left at (x, y); returns the pen's x after the text.
float text(Canvas& canvas, const RealFont& font, std::string_view bytes, std::uint32_t argb,
           float x, float y, TextStyle style = {});

}  // namespace sim
