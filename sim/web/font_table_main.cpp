// quorvel-font-table: writes a font's glyph table (font_table.h) as FreeType reads it at the
// pictures' size, for the web page, which has no FreeType. Run by scripts/web.sh.
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "sampfuncs/font_table.h"
#include "sampfuncs/real_font.h"

namespace {

constexpr char kUsage[] =
    "Usage: quorvel-font-table FONT OUT\n"
    "Write the glyph table of the font file FONT, at the pictures' size, to OUT: the font the\n"
    "web page measures and draws with.\n";

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::cout << kUsage;
      return std::cout.flush() ? 0 : 1;
    }
  }
  if (argc != 3 || argv[1][0] == '-' || argv[2][0] == '-') {
    std::cerr << "quorvel-font-table: expected FONT OUT (see --help)\n";
    return 2;
  }
  try {
    const auto font = sim::RealFont::open(argv[1], sim::kRealFontPixels);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << sim::fontTableBytes(*font);
    out.close();
    if (!out) {
      std::cerr << "quorvel-font-table: cannot write " << argv[2] << '\n';
      return 1;
    }
  } catch (const sim::FontError& error) {
    std::cerr << "quorvel-font-table: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
