// Painting with alpha blending.
#include "picture/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "game/metric_font.h"
#include "sampfuncs/line_boxes.h"

namespace sim {
namespace {

constexpr std::uint32_t kShadowRgb = 0x000000;

unsigned channel(std::uint32_t color, unsigned shift) {
  return (color >> shift) & 0xFFU;
}

// The colour after a tag; six digits keep the current alpha.
std::uint32_t tagColor(std::string_view tag, std::uint32_t current) {
  const std::string digits(tag.substr(1, tag.size() - 2));
  const auto value = static_cast<std::uint32_t>(std::stoul(digits, nullptr, 16));
  return digits.size() == 6 ? (current & 0xFF000000U) | value : value;
}

void glyphPass(Canvas& canvas, const RealFont& font, std::string_view bytes, std::uint32_t argb,
               int left, int top, bool colorTags, bool shadow) {
  std::uint32_t color = argb;
  int pen = left;
  const int baseline = top + font.ascent();
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t tag = colorTags ? colorTagLength(bytes.substr(i)) : 0;
    if (tag > 0) {
      color = tagColor(bytes.substr(i, tag), color);
      i += tag;
      continue;
    }
    const Glyph& glyph = font.glyph(static_cast<unsigned char>(bytes[i]));
    const std::uint32_t paint = shadow ? (color & 0xFF000000U) | kShadowRgb : color;
    for (int row = 0; row < glyph.rows; ++row) {
      for (int column = 0; column < glyph.width; ++column) {
        const unsigned char cover =
            glyph.coverage[static_cast<std::size_t>(row * glyph.width + column)];
        if (cover != 0)
          canvas.blend(pen + glyph.left + column, baseline - glyph.top + row, paint, cover);
      }
    }
    pen += static_cast<int>(glyph.advance);
    ++i;
  }
}

}  // namespace

Canvas::Canvas(int width, int height, std::uint32_t rgb)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), rgb) {}

std::uint32_t Canvas::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                 static_cast<std::size_t>(x)];
}

void Canvas::blend(int x, int y, std::uint32_t argb, unsigned coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint32_t& target = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                  static_cast<std::size_t>(x)];
  // Opaque paint: the blend below gives the paint itself, only slower.
  if (coverage == 255 && (argb >> 24U) == 0xFFU) {
    target = argb & 0xFFFFFFU;
    return;
  }
  const unsigned alpha = (channel(argb, 24) * coverage + 127) / 255;
  if (alpha == 0) return;  // the blend would give the target back
  std::uint32_t mixed = 0;
  for (const unsigned shift : {16U, 8U, 0U}) {
    const unsigned value =
        (channel(argb, shift) * alpha + channel(target, shift) * (255 - alpha) + 127) / 255;
    mixed |= value << shift;
  }
  target = mixed;
}

void fillBox(Canvas& canvas, int x, int y, int w, int h, std::uint32_t argb) {
  const int right = std::min(x + w, canvas.width());
  const int bottom = std::min(y + h, canvas.height());
  for (int row = std::max(y, 0); row < bottom; ++row) {
    for (int column = std::max(x, 0); column < right; ++column)
      canvas.blend(column, row, argb);
  }
}

void borderedBox(Canvas& canvas, int x, int y, int w, int h, std::uint32_t fill, int border,
                 std::uint32_t borderArgb) {
  const int b = std::clamp(border, 0, std::max(0, std::min(w, h) / 2));
  fillBox(canvas, x + b, y + b, w - 2 * b, h - 2 * b, fill);
  if (b == 0) return;
  fillBox(canvas, x, y, w, b, borderArgb);                      // top
  fillBox(canvas, x, y + h - b, w, b, borderArgb);              // bottom
  fillBox(canvas, x, y + b, b, h - 2 * b, borderArgb);          // left
  fillBox(canvas, x + w - b, y + b, b, h - 2 * b, borderArgb);  // right
}

void line(Canvas& canvas, int x1, int y1, int x2, int y2, int width, std::uint32_t argb) {
  lineBoxes(x1, y1, x2, y2, width,
            [&](int x, int y, int w, int h) { fillBox(canvas, x, y, w, h, argb); });
}

float text(Canvas& canvas, const RealFont& font, std::string_view bytes, std::uint32_t argb,
           float x, float y, TextStyle style) {
  const auto left = static_cast<int>(std::floor(x));
  const auto top = static_cast<int>(std::floor(y));
  // A text wholly above or below the canvas paints nothing (a long table's hidden rows).
  const int baseline = top + font.ascent();
  const int shadowDrop = style.shadow ? 1 : 0;
  if (baseline + font.inkBelow() + shadowDrop <= 0 || baseline - font.inkAbove() >= canvas.height())
    return static_cast<float>(left) + font.length(bytes, style.colorTags);
  if (style.shadow) glyphPass(canvas, font, bytes, argb, left + 1, top + 1, style.colorTags, true);
  glyphPass(canvas, font, bytes, argb, left, top, style.colorTags, false);
  return static_cast<float>(left) + font.length(bytes, style.colorTags);
}

}  // namespace sim
