// The built-in demo: examples/demo.json, with its real font left out where the build has none.
#include "runner/demo.h"

#include <string>

#include <nlohmann/json.hpp>

#include "sampfuncs/trace_host.h"

namespace sim {

std::string_view demoScenario() {
  if (QUORVEL_PICTURES != 0) return demoFile();
  static const std::string metric = [] {
    nlohmann::ordered_json demo = nlohmann::ordered_json::parse(demoFile());
    demo.erase("font");
    return demo.dump(2);
  }();
  return metric;
}

}  // namespace sim
