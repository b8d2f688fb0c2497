// The panels' fixed colours, ARGB with alpha in the top byte. Shared by the row primitives and
// both panels; the credits footer's tags spell accent and entryText out again.
#pragma once

#include "host/sampfuncs.h"

struct PanelPalette {
  static constexpr D3DCOLOR accent = 0xFFA0661D;           // title bars, group headers
  static constexpr D3DCOLOR panelBackground = 0xFF141414;  // panel boxes, fill and border
  static constexpr D3DCOLOR titleText = 0xE6FFFFFF;        // panel and column titles
  static constexpr D3DCOLOR entryText = 0xB4FFFFFF;        // drawRow text; footer base colour
  static constexpr D3DCOLOR dimmedText = 0xFF464646;       // entries that do not match
  static constexpr D3DCOLOR hoverText = 0xE6F5F5F5;        // a dimmed entry under the cursor
  static constexpr D3DCOLOR shade = 0xE61A1A1A;            // box under the cursor; separators
  static constexpr D3DCOLOR none = 0;                      // a box drawn invisibly
};
