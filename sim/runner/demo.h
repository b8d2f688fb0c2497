// The built-in demo session that quorvel-sim runs when it is given no scenario: examples/demo.json,
// built in at compile time.
#pragma once

#include <string_view>

namespace sim {

// The demo as this build runs it: without pictures in the build, in the metric font.
std::string_view demoScenario();

// examples/demo.json as it is (a generated source defines it).
std::string_view demoFile();

}  // namespace sim
