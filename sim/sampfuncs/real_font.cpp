// Reading a font file through FreeType.
#include "sampfuncs/real_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_WINFONTS_H

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace sim {
namespace {

// The game's texts are Windows-1252: its bytes 0x80-0x9F differ from Latin-1.
constexpr std::array<std::uint16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

FT_ULong codePoint(unsigned byte) {
  return byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : byte;
}

constexpr float k26Dot6 = 64.0F;  // FreeType's fixed-point pixel unit

// Owns the library and the face only while the glyphs are read.
struct FreeTypeFace {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  FreeTypeFace() = default;
  FreeTypeFace(const FreeTypeFace&) = delete;
  FreeTypeFace& operator=(const FreeTypeFace&) = delete;
  ~FreeTypeFace() {
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

// GDI hands grey glyphs over in 65 levels (0 to 64), and D3DX9 turns a level into an alpha of
// level * 255 / 64.
unsigned char gdiCoverage(unsigned char value) {
  const unsigned level = (value * 64U + 128U) / 256U;
  return static_cast<unsigned char>(level * 255U / 64U);
}

// The rendered bitmap's coverage, each pixel `scale` times in both directions.
void copyCoverage(Glyph& glyph, const FT_Bitmap& bitmap, int scale, bool gdiLevels) {
  const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
  if (!mono && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return;
  const auto width = static_cast<int>(bitmap.width);
  const auto rows = static_cast<int>(bitmap.rows);
  glyph.width = width * scale;
  glyph.rows = rows * scale;
  glyph.coverage.resize(static_cast<std::size_t>(glyph.width) *
                        static_cast<std::size_t>(glyph.rows));
  for (int row = 0; row < glyph.rows; ++row) {
    const unsigned char* source =
        bitmap.buffer + static_cast<std::ptrdiff_t>(row / scale) * bitmap.pitch;
    for (int column = 0; column < glyph.width; ++column) {
      const int x = column / scale;
      unsigned char value = 0;
      if (mono) {
        value = (source[x / 8] & (0x80U >> static_cast<unsigned>(x % 8))) != 0 ? 255 : 0;
      } else {
        value = gdiLevels ? gdiCoverage(source[x]) : source[x];
      }
      glyph.coverage[static_cast<std::size_t>(row) * static_cast<std::size_t>(glyph.width) +
                     static_cast<std::size_t>(column)] = value;
    }
  }
}

Glyph readGlyph(FT_Face face, unsigned byte, int scale, bool likeWindows) {
  Glyph glyph;
  // A Windows bitmap font has no Unicode map: its codes are the bytes of its character set.
  const bool bytesAreCodes =
      face->charmap != nullptr && face->charmap->encoding == FT_ENCODING_NONE;
  const FT_UInt index = FT_Get_Char_Index(face, bytesAreCodes ? byte : codePoint(byte));
  // GDI draws a TrueType face from its hinted outlines, never from its embedded bitmaps.
  const FT_Int32 load =
      likeWindows && FT_IS_SCALABLE(face) ? FT_LOAD_RENDER | FT_LOAD_NO_BITMAP : FT_LOAD_RENDER;
  if (FT_Load_Glyph(face, index, load) != 0) return glyph;
  const FT_GlyphSlot slot = face->glyph;
  glyph.advance = static_cast<float>(slot->advance.x * scale) / k26Dot6;
  glyph.left = slot->bitmap_left * scale;
  glyph.top = slot->bitmap_top * scale;
  copyCoverage(glyph, slot->bitmap, scale, likeWindows);
  if (likeWindows) {
    // D3DX9 under Wine draws each glyph a pixel left of and above GDI's place for it.
    glyph.left -= 1;
    glyph.top += 1;
  }
  return glyph;
}

// Windows scales a bitmap font by a whole factor: the next one only once the cell is a quarter
// of the strike's height beyond it, and the doubling a pixel later still.
int bitmapScale(int cellPixels, int strikePixels) {
  if (strikePixels <= 0 || cellPixels <= strikePixels) return 1;
  int scale = (cellPixels + strikePixels - 1) / strikePixels;
  const int beyond = scale * strikePixels - cellPixels;
  if ((scale > 2 && beyond > strikePixels / 4) || (scale == 2 && beyond > strikePixels / 4 - 1))
    --scale;
  return scale;
}

// The whole file, read before FreeType sees it. Only a regular file is read: opened without
// blocking and checked on the open descriptor, so a FIFO, a directory or a device is refused
// at once, whatever the name pointed at when it was looked up.
std::vector<unsigned char> readFontFile(const std::string& path) {
  constexpr off_t kLargest = off_t{64} << 20U;  // bytes; larger than any font file we meet
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw FontError("cannot open the font file " + path + ": " + std::strerror(errno));
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0)
    throw FontError("cannot open the font file " + path + ": " + std::strerror(errno));
  if (!S_ISREG(info.st_mode)) {
    const char* kind = S_ISDIR(info.st_mode)    ? "a directory"
                       : S_ISFIFO(info.st_mode) ? "a FIFO"
                       : S_ISSOCK(info.st_mode) ? "a socket"
                                                : "a device";
    throw FontError("the font file " + path + " is " + kind + ", not a regular file");
  }
  if (info.st_size > kLargest) throw FontError("the font file " + path + " is larger than 64 MiB");
  std::vector<unsigned char> bytes(static_cast<std::size_t>(info.st_size));
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw FontError("cannot read the font file " + path);
    got += static_cast<std::size_t>(n);
  }
  return bytes;
}

}  // namespace

std::shared_ptr<const RealFont> RealFont::open(const std::string& path, int pixels) {
  FontSizing sizing;
  sizing.pixels = pixels;
  return open(path, sizing);
}

std::shared_ptr<const RealFont> RealFont::open(const std::string& path, const FontSizing& sizing) {
  const std::vector<unsigned char> bytes = readFontFile(path);
  FreeTypeFace ft;
  if (FT_Init_FreeType(&ft.library) != 0) throw FontError("cannot start FreeType");
  if (FT_New_Memory_Face(ft.library, bytes.data(), static_cast<FT_Long>(bytes.size()),
                         sizing.faceIndex, &ft.face) != 0)
    throw FontError("cannot open the font file " + path);
  const FT_Face face = ft.face;
  if (face->charmap == nullptr && face->num_charmaps > 0) FT_Set_Charmap(face, face->charmaps[0]);
  float lineHeight = 0.0F;
  int ascent = 0;
  int scale = 1;
  FT_WinFNT_HeaderRec fnt{};
  const bool bitmap = sizing.likeWindows && !FT_IS_SCALABLE(face) && face->num_fixed_sizes > 0 &&
                      FT_Get_WinFNT_Header(face, &fnt) == 0;
  if (bitmap) {
    // A bitmap face has its one strike; the em height asked for picks the whole factor.
    if (FT_Select_Size(face, 0) != 0) throw FontError("cannot read the strike of " + path);
    scale = bitmapScale(sizing.pixels + fnt.internal_leading, fnt.pixel_height);
    lineHeight = static_cast<float>(fnt.pixel_height * scale);
    ascent = fnt.ascent * scale;
  } else {
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(sizing.pixels)) != 0)
      throw FontError("the font file " + path + " has no size of " + std::to_string(sizing.pixels) +
                      " pixels");
    const FT_Size_Metrics& metrics = face->size->metrics;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (sizing.likeWindows && os2 != nullptr) {
      // GDI's cell: the Windows ascent and descent, each rounded to whole pixels.
      const auto pixelsOf = [&](FT_Long units) {
        return static_cast<int>((FT_MulFix(units, metrics.y_scale) + 32) >> 6);
      };
      ascent = pixelsOf(os2->usWinAscent);
      lineHeight = static_cast<float>(ascent + pixelsOf(os2->usWinDescent));
    } else {
      lineHeight = static_cast<float>(metrics.height) / k26Dot6;
      ascent = static_cast<int>(metrics.ascender / 64);
    }
  }
  std::array<Glyph, 256> glyphs{};
  for (unsigned byte = 0; byte < glyphs.size(); ++byte)
    glyphs[byte] = readGlyph(face, byte, scale, sizing.likeWindows);
  return fromGlyphs(lineHeight, ascent, std::move(glyphs));
}

}  // namespace sim
