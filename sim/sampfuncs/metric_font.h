// The metric font of scenarios: a fixed line height, listed widths and a per-byte advance.
#pragma once

#include <string_view>

#include "sampfuncs/host.h"

namespace sim {

// Length of a colour tag ("{" six or eight hex digits "}") at the start of `text`, else 0.
SIM_API std::size_t colorTagLength(std::string_view text);

// The listed width of `text`, else `advance` per byte; with colorTagged, tags take no room.
SIM_API float metricLength(const MetricFont& font, std::string_view text, bool colorTagged);

}  // namespace sim
