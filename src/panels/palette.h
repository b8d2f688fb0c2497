// The panels' colours: the player's palette (settings.h), which is the overlay's own look unless
// quorvel.ini names others. Read by the row primitives and both panels as they draw.
#pragma once

#include "host/sampfuncs.h"
#include "settings/settings.h"

inline const PanelPalette& palette() {
  return settings.palette;
}

inline constexpr D3DCOLOR kInvisible = 0;  // a box drawn with nothing to see
