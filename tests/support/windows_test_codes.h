// Windows codes that only the tests send: keys and messages the plugin has no name of its own
// for (its codes are in host/windows_codes.h). With Windows' values.
#pragma once

#include <cstdint>

constexpr std::uint32_t kWmNull = 0x0000;
constexpr std::uint32_t kWmUser = 0x0400;  // the first message a window defines for itself
constexpr int kVkMenu = 0x12;              // Alt
constexpr int kVkA = 0x41;                 // a letter's key is its capital's code
constexpr int kVkB = 0x42;
constexpr int kVkC = 0x43;
