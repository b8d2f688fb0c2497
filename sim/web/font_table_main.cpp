// quorvel-font-table: writes the web page's fonts as glyph tables (font_table.h), as this build's
// FreeType reads them: the default font, and the game's faces at the sizes asked for. Run by
// scripts/web.sh.
#include <cstring>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "picture/scene_layout.h"
#include "runner/scenario.h"
#include "sampfuncs/font_table.h"
#include "sampfuncs/game_fonts.h"
#include "sampfuncs/real_font.h"

namespace {

constexpr char kUsage[] =
    "Usage: quorvel-font-table DIR [FACE:POINTS[:bold]]...\n"
    "Write the web page's fonts into DIR as glyph tables: default.qft, the font a scenario's\n"
    "\"font\": \"default\" names, at the pictures' size; and into DIR/game, the game's faces\n"
    "from its font folder as \"font\": \"game\" finds them: the chat window's, and each FACE at\n"
    "POINTS given (the plugin's fonts).\n";

struct Face {
  std::string name;
  int points = 0;
  bool bold = false;
};

// Splits at the first colon, so a face name cannot itself contain one. "Arial:12:bold" gives the
// name "Arial" and the rest "12:bold"; cutting the suffix leaves "12" and sets bold. Bad text
// throws std::invalid_argument, which main turns into exit code 2.
Face parseFace(const std::string& text) {
  const auto colon = text.find(':');
  if (colon == std::string::npos || colon == 0)
    throw std::invalid_argument("expected FACE:POINTS[:bold], not '" + text + "'");
  Face face{text.substr(0, colon)};
  std::string rest = text.substr(colon + 1);
  // The suffix is cut only when something precedes it: "Arial::bold" leaves ":bold" whole, and the
  // digit check below refuses it.
  if (rest.size() > 5 && rest.substr(rest.size() - 5) == ":bold") {
    face.bold = true;
    rest.resize(rest.size() - 5);
  }
  // Three digits at most keep std::stoi from overflowing, and the digit set refuses signs and
  // spaces. "012" passes as 12; "000" passes too and is caught by the range check after the
  // conversion.
  if (rest.empty() || rest.size() > 3 || rest.find_first_not_of("0123456789") != std::string::npos)
    throw std::invalid_argument("'" + text + "': POINTS is a whole number from 1 to 999");
  face.points = std::stoi(rest);
  if (face.points < 1) throw std::invalid_argument("'" + text + "': POINTS is at least 1");
  return face;
}

// Creates no directories, so the path's folder must already exist. The stream is closed before it
// is tested, so a failed open, write or final flush all end in the one exception.
void writeTable(const sim::RealFont& font, const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << sim::fontTableBytes(font);
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  // Help is looked for in every argument before any is parsed, so it wins even beside a malformed
  // face.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::cout << kUsage;
      return std::cout.flush() ? 0 : 1;
    }
  }
  std::vector<Face> faces{{sim::scene::kChatFace, sim::scene::kChatFontSize, false}};
  try {
    // The count is tested first because argv[1] is null when no argument is given.
    if (argc < 2 || argv[1][0] == '-') throw std::invalid_argument("expected DIR");
    for (int i = 2; i < argc; ++i)
      faces.push_back(parseFace(argv[i]));
  } catch (const std::invalid_argument& error) {
    std::cerr << "quorvel-font-table: " << error.what() << " (see --help)\n";
    return 2;
  }
  const std::string dir = argv[1];
  try {
    writeTable(*sim::RealFont::open(sim::defaultFontFile(), sim::kRealFontPixels),
               dir + "/default.qft");
    // Tables are written one by one, so a failure here leaves the earlier ones on disk.
    for (const Face& face : faces) {
      std::string note;
      const auto font = sim::openGameFont(sim::gameFontFolder(), face.name, face.points, face.bold,
                                          sim::defaultFontFile(), note);
      // A face the folder lacks would be the fallback under the face's name.
      if (!note.empty()) throw std::runtime_error(note);
      writeTable(*font, dir + "/game/" + sim::gameFaceTableName(face.name, face.points, face.bold));
    }
  } catch (const std::exception& error) {
    std::cerr << "quorvel-font-table: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
