// What a real font does with its glyphs, however they were read.
#include <algorithm>
#include <memory>
#include <utility>

#include "game/metric_font.h"
#include "sampfuncs/real_font.h"

namespace sim {

std::shared_ptr<const RealFont> RealFont::fromGlyphs(float lineHeight, int ascent,
                                                     std::array<Glyph, 256> glyphs) {
  auto font = std::make_shared<RealFont>();
  font->lineHeight_ = lineHeight;
  font->ascent_ = ascent;
  font->glyphs_ = std::move(glyphs);
  for (const Glyph& glyph : font->glyphs_) {
    // A glyph with no rows has no ink, so its top must not widen the reach.
    if (glyph.rows == 0) continue;
    font->inkAbove_ = std::max(font->inkAbove_, glyph.top);
    // Rows run down from top: 9 rows with top 7 reach 2 below the baseline. A glyph ending above
    // it gives a negative number, which the starting 0 outweighs.
    font->inkBelow_ = std::max(font->inkBelow_, glyph.rows - glyph.top);
  }
  return font;
}

float RealFont::length(std::string_view text, bool colorTagged) const {
  float total = 0.0F;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t tag = colorTagged ? colorTagLength(text.substr(i)) : 0;
    if (tag > 0) {
      i += tag;
      continue;
    }
    // Plain char may be signed: without the cast, byte 0xE0 could index at -32.
    total += glyphs_[static_cast<unsigned char>(text[i])].advance;
    ++i;
  }
  return total;
}

}  // namespace sim
