// Fuzz target: any bytes as a scenario file read either into a scenario or into a ScenarioError
// that names the file and the place or the line and column ("scenario: ...", "scenario:3:7: ..."),
// on one line, which quorvel-sim turns into exit status 2. Any other exception, crash or
// sanitizer report is a fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "runner/scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    sim::readScenario(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const sim::ScenarioError& error) {
    const std::string_view message = error.what();
    fuzz::check(message.substr(0, 10) == "scenario: " ||
                    (message.substr(0, 9) == "scenario:" && message.size() > 9 &&
                     message[9] >= '1' && message[9] <= '9'),
                "a scenario error starts with \"scenario: \" or \"scenario:LINE\"");
    bool oneLine = true;
    for (const char byte : message) {
      oneLine = oneLine && static_cast<unsigned char>(byte) >= 0x20 && byte != 0x7F;
    }
    fuzz::check(oneLine, "a scenario error holds no control byte");
  }
  return 0;
}
