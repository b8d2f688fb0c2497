// Drawing with Direct3D 9 and D3DX9 as the game's host does: filled boxes with alpha blending,
// the host's bordered box and line, and texts with colour tags. Used by the host's renderer
// (d3d_host.cpp, in SAMPFUNCS.asi) and by the scene behind the overlay (d3d_session.cpp).
#pragma once

#include "d3d/d3d9_headers.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sim::d3d {

// The host's font size is in points; D3DX9 takes a character height in pixels (negative), so
// the size becomes -size * 96 / 72, rounded: the screen's 96 dots per inch. "Small Fonts", 8 is
// -11. Flags: 1 bold, 2 italic; the rest are ignored.
int fontHeightForSize(int size);
constexpr std::uint32_t kFontBold = 1;
constexpr std::uint32_t kFontItalic = 2;

// A D3DX9 font (d3dx9_43.dll, loaded at the first call); null with `error` set when it cannot be
// made.
ID3DXFont* createFont(IDirect3DDevice9* device, const std::string& face, int size,
                      std::uint32_t flags, std::string& error);

// One D3DX9 sprite through which a frame's drawing goes, in the order it is drawn: texts (D3DX9
// hands each glyph to it) and boxes (a white texel stretched over the box). begin() sets the
// device's states once; end() draws the batch, one device call for each run of one texture, and
// gives the states back. Point-sampled (see print). Until begin() or when D3DX9 makes no sprite,
// boxes go to the device at once and each text through a sprite of its own.
class SpriteBatch {
 public:
  explicit SpriteBatch(IDirect3DDevice9* device) : device_(device) {}
  ~SpriteBatch();
  SpriteBatch(const SpriteBatch&) = delete;
  SpriteBatch& operator=(const SpriteBatch&) = delete;

  void begin();
  void end();
  IDirect3DDevice9* device() const { return device_; }
  // The open sprite, or null.
  ID3DXSprite* sprite() const { return open_ ? sprite_ : nullptr; }
  IDirect3DTexture9* texel() const { return texel_; }

 private:
  IDirect3DDevice9* device_;
  ID3DXSprite* sprite_ = nullptr;
  IDirect3DTexture9* texel_ = nullptr;  // one white texel: a box is its colour times white
  bool open_ = false;
};

// The box's pixels [x, x + w) x [y, y + h), blended over what is there; any ints are defined
// (the edges in 64 bits, saturated beyond any screen), as are any floats of print.
void fill(SpriteBatch& batch, int x, int y, int w, int h, std::uint32_t color);
// Row y of the picture, `width` pixels wide, in rowColors[y]; one draw call, outside any batch.
void fillRows(IDirect3DDevice9* device, int width, const std::vector<std::uint32_t>& rowColors);
// As the pictures draw them: the border inside the box, the fill in what it leaves; a line from
// (x1, y1) up to, not including, (x2, y2), `width` pixels thick.
void borderedBox(SpriteBatch& batch, int x, int y, int w, int h, std::uint32_t fill, int border,
                 std::uint32_t borderColor);
void line(SpriteBatch& batch, int x1, int y1, int x2, int y2, int width, std::uint32_t color);

// The font's line height: its cell height, pixels.
float lineHeight(ID3DXFont* font);
// D3DX9's width of the text; with colorTags, colour tags take no room.
float textLength(ID3DXFont* font, std::string_view text, bool colorTags);
// Prints with the text's top-left at (x, y), tags switching the colour (six digits keep the
// alpha); with shadow, a black copy one pixel right and down first. Returns the pen's x after.
float print(SpriteBatch& batch, ID3DXFont* font, std::string_view text, std::uint32_t color,
            float x, float y, bool colorTags, bool shadow);

}  // namespace sim::d3d
