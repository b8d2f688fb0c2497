// Fuzz target: long message streams through the key tracker, its invariants checked after every
// operation (the format and the model: key_input.h).
#include <cstddef>
#include <cstdint>

#include "key_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::runKeyInput(data, size);
  return 0;
}
