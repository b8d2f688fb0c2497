// A real font's glyph table as a file of its own: the line height, the ascent and every byte's
// glyph (advance, placement, coverage), exactly as FreeType made them. The native build writes
// them (quorvel-font-table): the default font's, and the game's faces at the sizes a plugin asks
// for; the web build, which has no FreeType, reads them.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "sampfuncs/real_font.h"

namespace sim {

std::string fontTableBytes(const RealFont& font);
// Throws FontError naming `path` when the bytes are not a whole table.
std::shared_ptr<const RealFont> fontFromTable(std::string_view bytes, const std::string& path);

// The file name of a game face's table in the page's font folder: "small-fonts-8.qft",
// "tahoma-10-bold.qft".
std::string gameFaceTableName(std::string_view face, int points, bool bold);

}  // namespace sim
