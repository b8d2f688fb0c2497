// The host objects the plugin keeps: the one SAMPFUNCS object and the one font. The main loop
// creates the font; the catalogue, the panels and the key tracker reach the host through these.
#pragma once

#include "host/sampfuncs.h"

struct HostHandles {
  SAMPFUNCS* sampfuncs;  // made at static initialisation, never freed
  stFontInfo* font;      // created once the plugin starts; null before
};

extern HostHandles hostHandles;
