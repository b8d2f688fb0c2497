// Painting with alpha blending.
#include "picture/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "game/metric_font.h"
#include "sampfuncs/line_boxes.h"
#include "sampfuncs/pixel_boxes.h"

namespace sim {
namespace {

// Paints boxes, lines and text on a picture in memory, each painted pixel going through
// Canvas::blend. Shapes are split into boxes by the shared box helpers, and fillEdges clips each
// box before its pixel loop. Text runs through glyphPass, once for the shadow if there is one and
// once for the letters, with each glyph clipped the same way. The stored pixels are plain
// 0xRRGGBB; alpha belongs to the paint and is used up by the blend.
constexpr std::uint32_t kShadowRgb = 0x000000;

unsigned channel(std::uint32_t color, unsigned shift) {
  return (color >> shift) & 0xFFU;
}

// The colour after a tag; six digits keep the current alpha.
std::uint32_t tagColor(std::string_view tag, std::uint32_t current) {
  // Drops the braces. The tag must already have been recognised by colorTagLength, since
  // std::stoul throws on text that is not hexadecimal. With the current colour 0x80FFFFFF,
  // "{FF0000}" gives 0x80FF0000 and "{40FF0000}" gives 0x40FF0000.
  const std::string digits(tag.substr(1, tag.size() - 2));
  const auto value = static_cast<std::uint32_t>(std::stoul(digits, nullptr, 16));
  return digits.size() == 6 ? (current & 0xFF000000U) | value : value;
}

// Draws the bytes left to right from one pen position. The shadow pass follows the colour tags as
// well, because a tag can change the alpha that the shadow takes over.
void glyphPass(Canvas& canvas, const RealFont& font, std::string_view bytes, std::uint32_t argb,
               int left, int top, bool colorTags, bool shadow) {
  std::uint32_t color = argb;
  // 64 bits wide, so that adding up the advances of a long text from a far-off start does not
  // overflow.
  std::int64_t pen = left;
  const std::int64_t baseline = std::int64_t{top} + font.ascent();
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t tag = colorTags ? colorTagLength(bytes.substr(i)) : 0;
    if (tag > 0) {
      color = tagColor(bytes.substr(i, tag), color);
      i += tag;
      continue;
    }
    const Glyph& glyph = font.glyph(static_cast<unsigned char>(bytes[i]));
    const std::uint32_t paint = shadow ? (color & 0xFF000000U) | kShadowRgb : color;
    // Only the glyph's rows and columns on the canvas.
    const std::int64_t glyphLeft = pen + glyph.left;
    const std::int64_t glyphTop = baseline - glyph.top;
    // With glyphTop at -3 the first row drawn is 3; with glyphTop at 95 on a canvas 100 high, at
    // most 5 rows are drawn. A glyph wholly outside gets an empty range.
    const auto firstRow = static_cast<int>(std::clamp<std::int64_t>(-glyphTop, 0, glyph.rows));
    const auto endRow =
        static_cast<int>(std::clamp<std::int64_t>(canvas.height() - glyphTop, 0, glyph.rows));
    const auto firstColumn = static_cast<int>(std::clamp<std::int64_t>(-glyphLeft, 0, glyph.width));
    const auto endColumn =
        static_cast<int>(std::clamp<std::int64_t>(canvas.width() - glyphLeft, 0, glyph.width));
    for (int row = firstRow; row < endRow; ++row) {
      for (int column = firstColumn; column < endColumn; ++column) {
        const unsigned char cover =
            glyph.coverage[static_cast<std::size_t>(row * glyph.width + column)];
        if (cover != 0) canvas.blend(glyphLeft + column, glyphTop + row, paint, cover);
      }
    }
    pen += static_cast<std::int64_t>(glyph.advance);
    ++i;
  }
}

// Fills the box, clipped to the canvas first.
void fillEdges(Canvas& canvas, const BoxEdges& box, std::uint32_t argb) {
  // right and bottom are exclusive. A box wholly beyond one side has both ends clamped to the same
  // value and paints nothing.
  const auto firstColumn = static_cast<int>(std::clamp<std::int64_t>(box.left, 0, canvas.width()));
  const auto endColumn = static_cast<int>(std::clamp<std::int64_t>(box.right, 0, canvas.width()));
  const auto firstRow = static_cast<int>(std::clamp<std::int64_t>(box.top, 0, canvas.height()));
  const auto endRow = static_cast<int>(std::clamp<std::int64_t>(box.bottom, 0, canvas.height()));
  for (int row = firstRow; row < endRow; ++row) {
    for (int column = firstColumn; column < endColumn; ++column)
      canvas.blend(column, row, argb);
  }
}

}  // namespace

// Neither side may be negative, as the casts would turn it into a huge size.
Canvas::Canvas(int width, int height, std::uint32_t rgb)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), rgb) {}

std::uint32_t Canvas::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                 static_cast<std::size_t>(x)];
}

void Canvas::blend(std::int64_t x, std::int64_t y, std::uint32_t argb, unsigned coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint32_t& target = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                  static_cast<std::size_t>(x)];
  // Opaque paint: the blend below gives the paint itself, only slower.
  if (coverage == 255 && (argb >> 24U) == 0xFFU) {
    // The mask drops the alpha byte, which stored pixels do not have.
    target = argb & 0xFFFFFFU;
    return;
  }
  // Adding 127 rounds to the nearest value: alpha 128 at coverage 128 gives 16511 / 255, which is
  // 64.
  const unsigned alpha = (channel(argb, 24) * coverage + 127) / 255;
  if (alpha == 0) return;  // the blend would give the target back
  std::uint32_t mixed = 0;
  for (const unsigned shift : {16U, 8U, 0U}) {
    // The two weights add up to 255, so the result stays within a byte and equal colours come back
    // unchanged. White at alpha 128 over black gives 32767 / 255, which is 128.
    const unsigned value =
        (channel(argb, shift) * alpha + channel(target, shift) * (255 - alpha) + 127) / 255;
    mixed |= value << shift;
  }
  target = mixed;
}

void fillBox(Canvas& canvas, int x, int y, int w, int h, std::uint32_t argb) {
  fillEdges(canvas, boxEdges(x, y, w, h), argb);
}

void borderedBox(Canvas& canvas, int x, int y, int w, int h, std::uint32_t fill, int border,
                 std::uint32_t borderArgb) {
  borderedBoxParts(x, y, w, h, border, [&](const BoxEdges& part, bool isBorder) {
    fillEdges(canvas, part, isBorder ? borderArgb : fill);
  });
}

void line(Canvas& canvas, int x1, int y1, int x2, int y2, int width, std::uint32_t argb) {
  lineBoxes(
      x1, y1, x2, y2, width, [&](int x, int y, int w, int h) { fillBox(canvas, x, y, w, h, argb); },
      LineBounds{canvas.width(), canvas.height()});
}

float text(Canvas& canvas, const RealFont& font, std::string_view bytes, std::uint32_t argb,
           float x, float y, TextStyle style) {
  const int left = floorPixel(x);
  const int top = floorPixel(y);
  // A text wholly above or below the canvas paints nothing (a long table's hidden rows).
  const int baseline = top + font.ascent();
  // The shadow reaches one row lower. With top -16, ascent 12 and 4 rows of ink below the
  // baseline, the text alone is hidden (-4 + 4 = 0), but its shadow still touches row 0.
  const int shadowDrop = style.shadow ? 1 : 0;
  if (baseline + font.inkBelow() + shadowDrop <= 0 || baseline - font.inkAbove() >= canvas.height())
    return static_cast<float>(left) + font.length(bytes, style.colorTags);
  // The shadow goes first so that the letters cover it; the returned x does not include its extra
  // pixel.
  if (style.shadow) glyphPass(canvas, font, bytes, argb, left + 1, top + 1, style.colorTags, true);
  glyphPass(canvas, font, bytes, argb, left, top, style.colorTags, false);
  return static_cast<float>(left) + font.length(bytes, style.colorTags);
}

}  // namespace sim
