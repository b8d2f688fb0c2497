// Reading a font file through FreeType.
#include "sampfuncs/real_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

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

Glyph readGlyph(FT_Face face, unsigned byte) {
  Glyph glyph;
  const FT_UInt index = FT_Get_Char_Index(face, codePoint(byte));
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) return glyph;
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  glyph.advance = static_cast<float>(slot->advance.x) / k26Dot6;
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return glyph;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.rows = static_cast<int>(bitmap.rows);
  glyph.coverage.resize(std::size_t{bitmap.width} * bitmap.rows);
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
    for (unsigned column = 0; column < bitmap.width; ++column)
      glyph.coverage[std::size_t{row} * bitmap.width + column] = source[column];
  }
  return glyph;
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
  const std::vector<unsigned char> bytes = readFontFile(path);
  FreeTypeFace ft;
  if (FT_Init_FreeType(&ft.library) != 0) throw FontError("cannot start FreeType");
  if (FT_New_Memory_Face(ft.library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0,
                         &ft.face) != 0)
    throw FontError("cannot open the font file " + path);
  if (FT_Set_Pixel_Sizes(ft.face, 0, static_cast<FT_UInt>(pixels)) != 0)
    throw FontError("the font file " + path + " has no size of " + std::to_string(pixels) +
                    " pixels");
  const FT_Size_Metrics& metrics = ft.face->size->metrics;
  std::array<Glyph, 256> glyphs{};
  for (unsigned byte = 0; byte < glyphs.size(); ++byte)
    glyphs[byte] = readGlyph(ft.face, byte);
  return fromGlyphs(static_cast<float>(metrics.height) / k26Dot6,
                    static_cast<int>(metrics.ascender / 64), std::move(glyphs));
}

}  // namespace sim
