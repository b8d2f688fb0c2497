// The Windows window-message and virtual-key codes the plugin handles, and the file codes it
// passes, with Windows' values. Defined once here; the key tracker, the hit test, the settings
// reader, the tests and the simulator name them.
#pragma once

#include <cstdint>

constexpr std::uint32_t kWmKillFocus = 0x0008;
constexpr std::uint32_t kWmKeyDown = 0x0100;
constexpr std::uint32_t kWmKeyUp = 0x0101;
constexpr std::uint32_t kWmSysKeyDown = 0x0104;
constexpr std::uint32_t kWmSysKeyUp = 0x0105;
constexpr std::uint32_t kWmLButtonDown = 0x0201;
constexpr std::uint32_t kWmLButtonUp = 0x0202;
constexpr std::uint32_t kWmLButtonDblClk = 0x0203;
constexpr std::uint32_t kWmRButtonDown = 0x0204;
constexpr std::uint32_t kWmRButtonUp = 0x0205;
constexpr std::uint32_t kWmRButtonDblClk = 0x0206;
constexpr std::uint32_t kWmMButtonDown = 0x0207;
constexpr std::uint32_t kWmMButtonUp = 0x0208;
constexpr std::uint32_t kWmMButtonDblClk = 0x0209;
constexpr int kVkLButton = 0x01;
constexpr int kVkRButton = 0x02;
constexpr int kVkMButton = 0x04;
constexpr int kVkLast = 0xFF;  // Windows sends no virtual key above this

// Files (windows_api.h): opening one to read it, as it is, beside anyone else who has it open.
constexpr std::uint32_t kGenericRead = 0x80000000;
constexpr std::uint32_t kFileShareAll = 0x1 | 0x2 | 0x4;  // read, write, delete
constexpr std::uint32_t kOpenExisting = 3;
constexpr std::uint32_t kFileAttributeNormal = 0x80;
constexpr std::uint32_t kInvalidFileAttributes = 0xFFFFFFFF;
constexpr std::intptr_t kInvalidHandle = -1;  // CreateFileA's failure, as an address
