// The game's faces in the web build: the tables the native build wrote of them (font_table.h),
// one file per face and size in the page's font folder, since finding and sizing a face needs
// FreeType. A face the folder has no table of is printed in the fallback font, as natively.
#include <string>

#include "sampfuncs/font_table.h"
#include "sampfuncs/game_fonts.h"

namespace sim {

std::shared_ptr<const RealFont> openGameFont(const std::string& folder, const std::string& name,
                                             int points, bool bold, const std::string& fallbackFile,
                                             std::string& note) {
  note.clear();
  const std::string table = folder + "/" + gameFaceTableName(name, points, bold);
  try {
    return RealFont::open(table, points);
  } catch (const FontError&) {
    note = "the page's font folder " + folder + " has no face \"" + name + "\" at " +
           std::to_string(points) + " points; the pictures use " + fallbackFile + " instead";
  }
  return RealFont::open(fallbackFile, points);
}

}  // namespace sim
