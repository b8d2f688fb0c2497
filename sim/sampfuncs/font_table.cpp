// The glyph table's bytes: "QVFT1\n", then little-endian fields: the line height (float), the
// ascent (int32), and for each of the 256 bytes its advance (float), left and top (int16), width
// and rows (uint16) and width x rows coverage bytes.
#include "sampfuncs/font_table.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <utility>

namespace sim {
namespace {

// Turns a font's metrics and 256 glyphs into one flat byte string and back. Writing and reading
// follow the same field order with the same widths, so a change on one side needs its match on the
// other. The reader starts past the magic and only moves forward, checking the bytes left before
// each read. Foreign, short or overlong input ends in a FontError.
constexpr std::string_view kMagic = "QVFT1\n";

template <typename T>
void put(std::string& out, T value) {
  char bytes[sizeof value];
  std::memcpy(bytes, &value, sizeof value);  // both builds are little-endian
  out.append(bytes, sizeof value);
}

// Borrows both the bytes and the path, so it must not outlive either.
struct Reader {
  std::string_view bytes;
  const std::string& path;
  std::size_t at = 0;

  template <typename T>
  T take() {
    T value{};
    // `at` never passes the end, so the subtraction cannot wrap below zero.
    if (bytes.size() - at < sizeof value) cut();
    std::memcpy(&value, bytes.data() + at, sizeof value);
    at += sizeof value;
    return value;
  }
  [[noreturn]] void cut() const {
    throw FontError("the font table " + path + " ends early (" + std::to_string(bytes.size()) +
                    " bytes)");
  }
};

}  // namespace

std::string fontTableBytes(const RealFont& font) {
  std::string out(kMagic);
  put(out, font.lineHeight());
  put(out, static_cast<std::int32_t>(font.ascent()));
  for (unsigned byte = 0; byte < 256; ++byte) {
    const Glyph& glyph = font.glyph(static_cast<unsigned char>(byte));
    put(out, glyph.advance);
    put(out, static_cast<std::int16_t>(glyph.left));
    put(out, static_cast<std::int16_t>(glyph.top));
    put(out, static_cast<std::uint16_t>(glyph.width));
    put(out, static_cast<std::uint16_t>(glyph.rows));
    // No length is written: the reader works it out as width x rows, so the coverage must hold
    // exactly that many bytes.
    out.append(reinterpret_cast<const char*>(glyph.coverage.data()), glyph.coverage.size());
  }
  return out;
}

std::shared_ptr<const RealFont> fontFromTable(std::string_view bytes, const std::string& path) {
  // substr shortens itself on input smaller than the magic, which then compares unequal.
  if (bytes.substr(0, kMagic.size()) != kMagic)
    throw FontError("the font file " + path + " is no glyph table (made by quorvel-font-table)");
  Reader in{bytes, path, kMagic.size()};
  const auto lineHeight = in.take<float>();
  const auto ascent = in.take<std::int32_t>();
  std::array<Glyph, 256> glyphs{};
  for (Glyph& glyph : glyphs) {
    glyph.advance = in.take<float>();
    glyph.left = in.take<std::int16_t>();
    glyph.top = in.take<std::int16_t>();
    glyph.width = in.take<std::uint16_t>();
    glyph.rows = in.take<std::uint16_t>();
    // Widened before multiplying, since two 16-bit sides can exceed an int. A 6 x 9 glyph takes 54
    // bytes.
    const std::size_t size = std::size_t(glyph.width) * std::size_t(glyph.rows);
    if (bytes.size() - in.at < size) in.cut();
    glyph.coverage.assign(bytes.begin() + static_cast<std::ptrdiff_t>(in.at),
                          bytes.begin() + static_cast<std::ptrdiff_t>(in.at + size));
    in.at += size;
  }
  if (in.at != bytes.size())
    throw FontError("the font table " + path + " has " + std::to_string(bytes.size() - in.at) +
                    " bytes after its last glyph");
  return RealFont::fromGlyphs(lineHeight, ascent, std::move(glyphs));
}

std::string gameFaceTableName(std::string_view face, int points, bool bold) {
  std::string name;
  // Only spaces and letter case change; writer and reader of the tables must agree on this name.
  for (const char c : face)
    name += c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name + "-" + std::to_string(points) + (bold ? "-bold" : "") + ".qft";
}

}  // namespace sim
