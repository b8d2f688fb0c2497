// The panels' colours: the palette is the player's, fields of the settings (settings.h: accent,
// panelBackground, titleText, entryText, dimmedText, hoverText, shade), the overlay's own look
// unless quorvel.ini names others. Here only what is no setting.
#pragma once

#include "host/sampfuncs.h"

inline constexpr D3DCOLOR kInvisible = 0;  // a box drawn with nothing to see

// Whether a colour leaves anything to see: a box whose colours are all of alpha 0 is not drawn.
inline constexpr bool visible(D3DCOLOR color) {
  return (color >> 24U) != 0;
}
