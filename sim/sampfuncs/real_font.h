// A real font file, read once into per-byte glyph bitmaps. The host measures with it (DrawHeight,
// DrawLength) and the pictures draw with it. Opened by the scenario runner, and for the game's
// fonts by the host's CreateNewFont (game_fonts.h). One file per way to read it: through FreeType
// (real_font.cpp), or from the glyph table FreeType made of it (real_font_table.cpp: the web
// build's, which has no FreeType).
#pragma once

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// DejaVu Sans at 10 pixels per em has a 12-pixel line height, close to an 8-point Small Fonts.
constexpr int kRealFontPixels = 10;

// Which face of a file, how large, and whose rules size and render it.
struct FontSizing {
  int pixels = kRealFontPixels;  // the em height
  long faceIndex = 0;            // the face in the file (a .fon holds one per strike)
  // As Windows' GDI under Wine does for a D3DX9 font: a bitmap face at its own strike, scaled by
  // a whole factor; a TrueType line from its Windows ascent and descent; coverage in GDI's 65
  // grey levels. Otherwise FreeType's own metrics and 256 levels.
  bool likeWindows = false;
};

// A font file that cannot be opened or read; what() names the file.
class FontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Glyph {
  float advance = 0.0F;  // pen movement, pixels
  int left = 0;          // bitmap's left edge from the pen
  int top = 0;           // bitmap's top edge above the baseline
  int width = 0;         // bitmap size in pixels
  int rows = 0;
  std::vector<unsigned char> coverage;  // width x rows, 0 (none) to 255 (full)
};

class RealFont {
 public:
  // Throws FontError.
  static std::shared_ptr<const RealFont> open(const std::string& path, int pixels);
  static std::shared_ptr<const RealFont> open(const std::string& path, const FontSizing& sizing);
  // A font of these glyphs, its ink reach taken from them.
  static std::shared_ptr<const RealFont> fromGlyphs(float lineHeight, int ascent,
                                                    std::array<Glyph, 256> glyphs);

  float lineHeight() const { return lineHeight_; }
  int ascent() const { return ascent_; }  // baseline below the text's top, pixels
  // How far any glyph's pixels reach above and below the baseline, pixels.
  int inkAbove() const { return inkAbove_; }
  int inkBelow() const { return inkBelow_; }
  const Glyph& glyph(unsigned char byte) const { return glyphs_[byte]; }
  // Sum of the advances; with colorTagged, colour tags take no room.
  float length(std::string_view text, bool colorTagged) const;

 private:
  float lineHeight_ = 0.0F;
  int ascent_ = 0;
  int inkAbove_ = 0;
  int inkBelow_ = 0;
  std::array<Glyph, 256> glyphs_{};
};

}  // namespace sim
