// Fuzz target: a hostile host and a run of frames and window messages through the plugin's own
// pluginMainLoop, onPresent and onWindowMessage (the format: frame_input.h). Nothing the host
// holds may crash the plugin, read out of bounds, leak or reach undefined behaviour.
#include <cstddef>
#include <cstdint>

#include "frame_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::runFrameInput(data, size);
  return 0;
}
