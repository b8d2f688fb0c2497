// quorvel-font-table: writes a font's glyph table (font_table.h) as FreeType reads it at the
// pictures' size, for the web page, which has no FreeType. Run by scripts/web.sh.
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "runner/scenario.h"
#include "sampfuncs/font_table.h"
#include "sampfuncs/real_font.h"

namespace {

constexpr char kUsage[] =
    "Usage: quorvel-font-table [FONT] OUT\n"
    "Write the glyph table of the font file FONT (without it, the font that a scenario's\n"
    "\"font\": \"default\" names), at the pictures' size, to OUT: the font the web page\n"
    "measures and draws with.\n";

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::cout << kUsage;
      return std::cout.flush() ? 0 : 1;
    }
  }
  if (argc < 2 || argc > 3 || argv[1][0] == '-' || argv[argc - 1][0] == '-') {
    std::cerr << "quorvel-font-table: expected [FONT] OUT (see --help)\n";
    return 2;
  }
  const std::string fontFile = argc == 3 ? argv[1] : sim::defaultFontFile();
  const char* const outFile = argv[argc - 1];
  try {
    const auto font = sim::RealFont::open(fontFile, sim::kRealFontPixels);
    std::ofstream out(outFile, std::ios::binary | std::ios::trunc);
    out << sim::fontTableBytes(*font);
    out.close();
    if (!out) {
      std::cerr << "quorvel-font-table: cannot write " << outFile << '\n';
      return 1;
    }
  } catch (const sim::FontError& error) {
    std::cerr << "quorvel-font-table: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
