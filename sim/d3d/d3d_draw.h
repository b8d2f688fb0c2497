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

// The box's pixels [x, x + w) x [y, y + h), blended over what is there; any ints are defined
// (the edges in 64 bits, saturated beyond any screen), as are any floats of print.
void fill(IDirect3DDevice9* device, int x, int y, int w, int h, std::uint32_t color);
// Row y of the picture, `width` pixels wide, in rowColors[y]; one draw call.
void fillRows(IDirect3DDevice9* device, int width, const std::vector<std::uint32_t>& rowColors);
// As the pictures draw them: the border inside the box, the fill in what it leaves; a line from
// (x1, y1) up to, not including, (x2, y2), `width` pixels thick.
void borderedBox(IDirect3DDevice9* device, int x, int y, int w, int h, std::uint32_t fill,
                 int border, std::uint32_t borderColor);
void line(IDirect3DDevice9* device, int x1, int y1, int x2, int y2, int width, std::uint32_t color);

// The font's line height: its cell height, pixels.
float lineHeight(ID3DXFont* font);
// D3DX9's width of the text; with colorTags, colour tags take no room.
float textLength(ID3DXFont* font, std::string_view text, bool colorTags);
// Prints with the text's top-left at (x, y), tags switching the colour (six digits keep the
// alpha); with shadow, a black copy one pixel right and down first. Returns the pen's x after.
float print(ID3DXFont* font, std::string_view text, std::uint32_t color, float x, float y,
            bool colorTags, bool shadow);

}  // namespace sim::d3d
