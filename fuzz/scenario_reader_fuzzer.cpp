// Fuzz target: any bytes as a scenario file read either into a scenario or into a ScenarioError
// that names the place ("scenario: ..."), which quorvel-sim turns into exit status 2. Any other
// exception, crash or sanitizer report is a fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "runner/scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    sim::readScenario(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const sim::ScenarioError& error) {
    fuzz::check(std::string_view(error.what()).substr(0, 10) == "scenario: ",
                "a scenario error starts with \"scenario: \"");
  }
  return 0;
}
