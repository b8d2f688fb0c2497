// Page-level memory of the simulated game process, one file per platform (pages_posix.cpp,
// pages_windows.cpp). samp_module.cpp builds the SA-MP module and the game page on it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sim {

// Fresh read-write memory of `size` bytes, anywhere. Throws std::runtime_error starting with
// `what` ("cannot map the SA-MP module: ...").
unsigned char* allocatePages(std::size_t size, const char* what);

// Turns memory from allocatePages into read-only code. Throws std::runtime_error like above.
void makeExecutable(unsigned char* pages, std::size_t size, const char* what);

// Read-write memory holding `address`, at that very address: the byte there. Throws
// std::runtime_error naming the page when the address cannot be had.
volatile std::uint8_t* mapByteAt(std::uintptr_t address);

}  // namespace sim
