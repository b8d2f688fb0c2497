// The row primitives: one text row of a panel, lit under the cursor, writing its click text into
// the input line on a right click, and moving the caller's running row position down. Called by
// both panels for every entry.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/sampfuncs.h"

// A row shows at most this many bytes of its text.
constexpr std::size_t kRowTextLimit = 2046;

// An entry that matches what was typed: entryText, lit with a shade box under the cursor.
void drawRow(int x, int& y, int width, int lines, std::string_view text,
             std::string_view clickText);
// Any other entry: `color`, turning hoverText under the cursor.
void drawColoredRow(int x, int& y, int width, int lines, D3DCOLOR color, std::string_view text,
                    std::string_view clickText);
