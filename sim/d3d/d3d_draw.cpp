// Direct3D 9 primitives and D3DX9 texts.
#include "d3d/d3d_draw.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "game/metric_font.h"
#include "sampfuncs/line_boxes.h"
#include "sampfuncs/pixel_boxes.h"

namespace sim::d3d {
namespace {

// Draws boxes, gradient rows, lines and tagged text on a Direct3D 9 device. Boxes and text go
// through the batch's open D3DX sprite when there is one; otherwise a box becomes a quad drawn
// straight on the device and a text run gets a short-lived sprite. Borders and lines are broken
// into plain boxes, and text is split at its colour tags into runs that are measured and drawn one
// after another. The D3DX functions are looked up on first use, and a batch must be begun before
// drawing can share its sprite.
constexpr int kPointsPerInch = 72;
constexpr int kScreenDpi = 96;
// Only the colour bits; the shadow takes its alpha from the run that casts it.
constexpr std::uint32_t kShadowRgb = 0x000000;
// A sprite's box is cut to this far from the origin: past any back buffer, near enough that its
// stretch's products and sums are exact floats.
constexpr std::int64_t kSpriteReach = std::int64_t{1} << 16;  // pixels

// The field order is fixed by kVertexFormat: four position floats, then the packed colour.
// Changing one without the other makes the device misread each vertex.
struct Vertex {
  float x, y, z, rhw;
  std::uint32_t color;
};
// XYZRHW marks positions as already in screen pixels, so the device applies no transform to them.
constexpr DWORD kVertexFormat = D3DFVF_XYZRHW | D3DFVF_DIFFUSE;

// D3DX9 as a host gets it: by name from Windows' own copy, when it is first needed, so that the
// recording mode never loads it.
using CreateFontFunction = HRESULT(WINAPI*)(IDirect3DDevice9*, INT, UINT, UINT, UINT, BOOL, DWORD,
                                            DWORD, DWORD, DWORD, LPCSTR, ID3DXFont**);
// Only success is remembered. After a failure the next call tries again and fills `error` again,
// so each caller gets the reason. The library is never freed, which keeps the stored pointer
// valid.
CreateFontFunction d3dxCreateFont(std::string& error) {
  static CreateFontFunction function = nullptr;
  if (function != nullptr) return function;
  HMODULE library = LoadLibraryA("d3dx9_43.dll");
  if (library == nullptr) {
    error = "cannot load d3dx9_43.dll";
    return nullptr;
  }
  function = reinterpret_cast<CreateFontFunction>(
      reinterpret_cast<void*>(GetProcAddress(library, "D3DXCreateFontA")));
  if (function == nullptr) error = "d3dx9_43.dll has no D3DXCreateFontA";
  return function;
}

using CreateSpriteFunction = HRESULT(WINAPI*)(IDirect3DDevice9*, ID3DXSprite**);
// Unlike the font lookup, this one runs once and remembers a failure too. Callers must handle
// null, which they do by drawing without a batch sprite.
CreateSpriteFunction d3dxCreateSprite() {
  static const auto function = [] {
    HMODULE library = LoadLibraryA("d3dx9_43.dll");
    return library == nullptr ? nullptr
                              : reinterpret_cast<CreateSpriteFunction>(reinterpret_cast<void*>(
                                    GetProcAddress(library, "D3DXCreateSprite")));
  }();
  return function;
}

// Sets each state the flat quads rely on, since sprites or the host may have left others behind.
// The pixel takes colour and alpha from the vertex alone and is blended by that alpha. Nothing is
// restored afterwards.
void prepareFlat(IDirect3DDevice9* device) {
  device->SetTexture(0, nullptr);
  device->SetPixelShader(nullptr);
  device->SetVertexShader(nullptr);
  device->SetFVF(kVertexFormat);
  device->SetRenderState(D3DRS_LIGHTING, FALSE);
  device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
  device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  device->SetRenderState(D3DRS_SCISSORTESTENABLE, FALSE);
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
  device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
}

// The colour after a tag; six digits keep the current alpha.
std::uint32_t tagColor(std::string_view tag, std::uint32_t current) {
  // Drops the tag's first and last character, so an eight-character tag leaves six digits.
  const std::string digits(tag.substr(1, tag.size() - 2));
  const auto value = static_cast<std::uint32_t>(std::strtoul(digits.c_str(), nullptr, 16));
  // With a current colour of 0x80FFFFFF, the digits FF0000 give 0x80FF0000. With any other number
  // of digits the value replaces the alpha as well.
  return digits.size() == 6 ? (current & 0xFF000000U) | value : value;
}

float runLength(ID3DXFont* font, std::string_view run) {
  if (run.empty()) return 0.0F;
  RECT rect{0, 0, 0, 0};
  // DT_CALCRECT only measures: it widens the rectangle and draws nothing. The other flags must
  // match those in drawRun, or the pen would drift away from the drawn glyphs.
  font->DrawTextA(nullptr, run.data(), static_cast<INT>(run.size()), &rect,
                  DT_CALCRECT | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX, 0);
  return static_cast<float>(rect.right - rect.left);
}

// D3DX9's glyph textures hold GDI's bitmaps texel for pixel; its own sprite under Wine samples
// them linearly between texels, which spreads every glyph over its neighbours. Point-sampled,
// after the sprite's Begin has set its states, each texel shows as its one pixel.
void samplePoints(IDirect3DDevice9* device) {
  device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
  device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
  device->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
}

// Into the batch's open sprite; without one, through a sprite made for this run alone.
void drawRun(SpriteBatch& batch, ID3DXFont* font, std::string_view run, std::uint32_t color,
             int left, int top) {
  if (run.empty()) return;
  // The rectangle is empty on purpose: with DT_NOCLIP only its top left corner matters.
  RECT rect{left, top, left, top};
  constexpr DWORD kFormat = DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX;
  if (ID3DXSprite* open = batch.sprite(); open != nullptr) {
    font->DrawTextA(open, run.data(), static_cast<INT>(run.size()), &rect, kFormat, color);
    return;
  }
  ID3DXSprite* sprite = nullptr;
  const CreateSpriteFunction create = d3dxCreateSprite();
  // If no sprite can be made, the pointer stays null and the font draws through a sprite of its
  // own.
  if (create != nullptr && SUCCEEDED(create(batch.device(), &sprite))) {
    sprite->Begin(D3DXSPRITE_ALPHABLEND);
    samplePoints(batch.device());
  }
  font->DrawTextA(sprite, run.data(), static_cast<INT>(run.size()), &rect, kFormat, color);
  if (sprite != nullptr) {
    // End sends the queued glyphs to the device, so it has to come before Release.
    sprite->End();
    sprite->Release();
  }
}

// Walks the text's runs between tags: visit(run, colour) for each.
template <typename Visit>
void forEachRun(std::string_view text, std::uint32_t color, bool colorTags, Visit visit) {
  // For two letters, an eight-character tag and two more letters, the first visit gets characters
  // 0 to 1 in the starting colour; `start` then moves to 10 and the last visit gets the rest in
  // the tag's colour. Text that begins or ends with a tag, or has two in a row, produces empty
  // runs, which runLength and drawRun accept.
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t tag = colorTags ? colorTagLength(text.substr(i)) : 0;
    if (tag == 0) {
      ++i;
      continue;
    }
    visit(text.substr(start, i - start), color);
    color = tagColor(text.substr(i, tag), color);
    i += tag;
    start = i;
  }
  visit(text.substr(start), color);
}

// The box, its edges saturated at kFarPixels so that each is a float's whole pixel: beyond any
// screen, so what shows is the box's.
void fillEdges(IDirect3DDevice9* device, const BoxEdges& box, std::uint32_t color) {
  const auto edge = [](std::int64_t at) {
    return static_cast<float>(std::clamp<std::int64_t>(at, -kFarPixels, kFarPixels));
  };
  // Emptiness is judged on the edges before they are clamped; an empty or inverted box leaves the
  // device's states alone.
  if (box.right <= box.left || box.bottom <= box.top) return;
  prepareFlat(device);
  // Pixel centres lie on whole coordinates: the quad's edges half a pixel before them.
  const float left = edge(box.left) - 0.5F;
  const float top = edge(box.top) - 0.5F;
  const float right = edge(box.right) - 0.5F;
  const float bottom = edge(box.bottom) - 0.5F;
  // Corners go in zigzag order, as a strip of two triangles needs. A box from 10 to 12 spans 9.5
  // to 11.5, which covers the pixel centres 10 and 11 and no others.
  const Vertex quad[4] = {{left, top, 0.0F, 1.0F, color},
                          {right, top, 0.0F, 1.0F, color},
                          {left, bottom, 0.0F, 1.0F, color},
                          {right, bottom, 0.0F, 1.0F, color}};
  device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(Vertex));
}

// The white texel stretched over the box by the sprite's transform. The sprite's projection puts
// a whole coordinate on a pixel's edge, as the quad's half pixel does.
void fillBox(SpriteBatch& batch, const BoxEdges& box, std::uint32_t color) {
  ID3DXSprite* sprite = batch.sprite();
  if (sprite == nullptr) {
    fillEdges(batch.device(), box, color);
    return;
  }
  const auto edge = [](std::int64_t at) {
    return static_cast<float>(std::clamp<std::int64_t>(at, -kSpriteReach, kSpriteReach));
  };
  if (box.right <= box.left || box.bottom <= box.top) return;
  const float left = edge(box.left);
  const float top = edge(box.top);
  // The texel is one unit square, so the diagonal holds the box's size and the last row its
  // position. For a box from (10, 5) to (30, 9) the scale is 20 by 4 and the offset (10, 5), which
  // takes the texel's far corner (1, 1) to (30, 9).
  const D3DXMATRIX stretch(edge(box.right) - left, 0, 0, 0, 0, edge(box.bottom) - top, 0, 0, 0, 0,
                           1, 0, left, top, 0, 1);
  const D3DXMATRIX identity(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
  sprite->SetTransform(&stretch);
  sprite->Draw(batch.texel(), nullptr, nullptr, nullptr, color);
  // Text shares this sprite, so a transform left in place would stretch and move the glyphs drawn
  // next.
  sprite->SetTransform(&identity);
}

}  // namespace

// A negative height asks for the height of the characters rather than of the whole cell. MulDiv
// rounds to nearest: size 9 gives -12, size 10 gives -13 (from 13.33) and size 11 gives -15 (from
// 14.67).
int fontHeightForSize(int size) {
  return -MulDiv(size, kScreenDpi, kPointsPerInch);
}

// The caller owns the returned font and must release it. On failure the result is null and `error`
// says why.
ID3DXFont* createFont(IDirect3DDevice9* device, const std::string& face, int size,
                      std::uint32_t flags, std::string& error) {
  const CreateFontFunction create = d3dxCreateFont(error);
  if (create == nullptr) return nullptr;
  ID3DXFont* font = nullptr;
  const HRESULT result =
      create(device, fontHeightForSize(size), 0, (flags & kFontBold) != 0 ? FW_BOLD : FW_NORMAL, 1,
             (flags & kFontItalic) != 0 ? TRUE : FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
             DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str(), &font);
  if (FAILED(result)) {
    error = "D3DXCreateFont failed for \"" + face + "\"";
    return nullptr;
  }
  return font;
}

// An open sprite is ended before it is released. The device is not released here.
SpriteBatch::~SpriteBatch() {
  end();
  if (texel_ != nullptr) texel_->Release();
  if (sprite_ != nullptr) sprite_->Release();
}

// Sprite and texel are made on the first call and kept for later batches. If anything fails, open_
// stays false, so end() does nothing and the next begin() tries again for whatever is absent.
void SpriteBatch::begin() {
  if (open_) return;
  if (sprite_ == nullptr) {
    const CreateSpriteFunction create = d3dxCreateSprite();
    if (create == nullptr || FAILED(create(device_, &sprite_))) sprite_ = nullptr;
  }
  // A single white texel, so that the colour passed to Draw comes out unchanged. The managed pool
  // lets it survive a device reset.
  if (texel_ == nullptr && SUCCEEDED(device_->CreateTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8,
                                                            D3DPOOL_MANAGED, &texel_, nullptr))) {
    D3DLOCKED_RECT locked{};
    if (SUCCEEDED(texel_->LockRect(0, &locked, nullptr, 0))) {
      *static_cast<std::uint32_t*>(locked.pBits) = 0xFFFFFFFFU;
      texel_->UnlockRect(0);
    }
  }
  if (sprite_ == nullptr || texel_ == nullptr || FAILED(sprite_->Begin(D3DXSPRITE_ALPHABLEND)))
    return;
  samplePoints(device_);
  open_ = true;
}

// Ending the sprite is what puts its queued drawing on the screen. A second call does nothing.
void SpriteBatch::end() {
  if (!open_) return;
  sprite_->End();
  open_ = false;
}

void fill(SpriteBatch& batch, int x, int y, int w, int h, std::uint32_t color) {
  fillBox(batch, boxEdges(x, y, w, h), color);
}

// Paints row y in rowColors[y], from the left edge and the top of the target. It bypasses the
// sprite batch and leaves prepareFlat's states set on the device.
void fillRows(IDirect3DDevice9* device, int width, const std::vector<std::uint32_t>& rowColors) {
  if (width <= 0 || rowColors.empty()) return;
  prepareFlat(device);
  std::vector<Vertex> triangles;
  triangles.reserve(rowColors.size() * 6);
  // The same half-pixel shift as in fillEdges: a width of 320 ends at 319.5, and row 3 spans 2.5
  // to 3.5, covering only the centres at 3.
  const float right = static_cast<float>(width) - 0.5F;
  for (std::size_t y = 0; y < rowColors.size(); ++y) {
    const float top = static_cast<float>(y) - 0.5F;
    const float bottom = top + 1.0F;
    const std::uint32_t c = rowColors[y];
    // Two separate triangles per row, sharing the diagonal. Rows do not share vertices, since a
    // shared one would blend the neighbouring rows' colours into each other.
    for (const auto& [vx, vy] : {std::pair{-0.5F, top},
                                 {right, top},
                                 {-0.5F, bottom},
                                 {right, top},
                                 {right, bottom},
                                 {-0.5F, bottom}})
      triangles.push_back({vx, vy, 0.0F, 1.0F, c});
  }
  device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<UINT>(rowColors.size() * 2),
                          triangles.data(), sizeof(Vertex));
}

void borderedBox(SpriteBatch& batch, int x, int y, int w, int h, std::uint32_t fillColor,
                 int border, std::uint32_t borderColor) {
  borderedBoxParts(x, y, w, h, border, [&](const BoxEdges& part, bool isBorder) {
    fillBox(batch, part, isBorder ? borderColor : fillColor);
  });
}

void line(SpriteBatch& batch, int x1, int y1, int x2, int y2, int width, std::uint32_t color) {
  lineBoxes(x1, y1, x2, y2, width,
            [&](int x, int y, int w, int h) { fill(batch, x, y, w, h, color); });
}

// The font's ascent plus descent, without the extra spacing it suggests between lines. The metrics
// start zeroed, so a failed query gives 0.
float lineHeight(ID3DXFont* font) {
  TEXTMETRICA metrics{};
  font->GetTextMetricsA(&metrics);
  return static_cast<float>(metrics.tmHeight);
}

// Tags take up no width. The runs are measured one by one as print does, so the sum equals the
// distance print moves its pen; the colour passed here is unused.
float textLength(ID3DXFont* font, std::string_view text, bool colorTags) {
  float length = 0.0F;
  forEachRun(text, 0, colorTags,
             [&](std::string_view run, std::uint32_t) { length += runLength(font, run); });
  return length;
}

// Returns the pen's position after the last run, counted from the whole pixel the text starts on
// rather than from x itself.
float print(SpriteBatch& batch, ID3DXFont* font, std::string_view text, std::uint32_t color,
            float x, float y, bool colorTags, bool shadow) {
  const int left = floorPixel(x);
  const int top = floorPixel(y);
  float pen = static_cast<float>(left);
  // The whole shadow is drawn before any text, so the shadow of one run cannot cover the glyphs of
  // the run before it. It lies one pixel right and down, and a run in 0x80FF0000 casts 0x80000000.
  if (shadow) {
    forEachRun(text, color, colorTags, [&](std::string_view run, std::uint32_t runColor) {
      drawRun(batch, font, run, (runColor & 0xFF000000U) | kShadowRgb, floorPixel(pen) + 1,
              top + 1);
      pen += runLength(font, run);
    });
    // The shadow pass has moved the pen to the end of the text, so it goes back to the start.
    pen = static_cast<float>(left);
  }
  forEachRun(text, color, colorTags, [&](std::string_view run, std::uint32_t runColor) {
    drawRun(batch, font, run, runColor, floorPixel(pen), top);
    pen += runLength(font, run);
  });
  return pen;
}

}  // namespace sim::d3d
