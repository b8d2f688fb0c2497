// Reading a real font from its glyph table (font_table.h), where FreeType is not: the web build.
#include <fstream>
#include <iterator>
#include <string>

#include "sampfuncs/font_table.h"
#include "sampfuncs/real_font.h"

namespace sim {

// The size is the table's own: FreeType chose the pixels when it was written.
std::shared_ptr<const RealFont> RealFont::open(const std::string& path, int /*pixels*/) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FontError("cannot open the font file " + path);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw FontError("cannot read the font file " + path);
  return fontFromTable(bytes, path);
}

std::shared_ptr<const RealFont> RealFont::open(const std::string& path, const FontSizing& sizing) {
  return open(path, sizing.pixels);
}

}  // namespace sim
