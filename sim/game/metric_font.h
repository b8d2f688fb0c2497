// The game's font as scenarios and the benchmarks give it: a fixed line height, listed widths
// and a per-byte advance; and the colour-tag scanner, which the real font of the pictures uses
// too.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "game/sim_api.h"

namespace sim {

struct MetricFont {
  float height = 12.0F;                              // DrawHeight()
  float advance = 6.0F;                              // width of a byte not in `widths`
  std::map<std::string, float, std::less<>> widths;  // exact widths of listed texts
};

// Length of a colour tag ("{" six or eight hex digits "}") at the start of `text`, else 0.
SIM_API std::size_t colorTagLength(std::string_view text);

// The listed width of `text`, else `advance` per byte; with colorTagged, tags take no room.
SIM_API float metricLength(const MetricFont& font, std::string_view text, bool colorTagged);

}  // namespace sim
