// A real font's glyph table as a file of its own: the line height, the ascent and every byte's
// glyph (advance, placement, coverage), exactly as FreeType made them. The native build writes
// it of the game's font (quorvel-font-table); the web build, which has no FreeType, reads it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "sampfuncs/real_font.h"

namespace sim {

std::string fontTableBytes(const RealFont& font);
// Throws FontError naming `path` when the bytes are not a whole table.
std::shared_ptr<const RealFont> fontFromTable(std::string_view bytes, const std::string& path);

}  // namespace sim
