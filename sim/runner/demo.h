// The built-in demo session that quorvel-sim runs when it is given no scenario.
#pragma once

#include <string_view>

namespace sim {

// The demo as scenario JSON.
std::string_view demoScenario();

}  // namespace sim
