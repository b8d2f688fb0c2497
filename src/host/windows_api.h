// The Windows functions the plugin calls. On Windows they come from kernel32 and user32;
// natively the simulated host defines them, so the plugin's code is the same on both.
#pragma once

#include <cstdint>

#include "host/sampfuncs.h"

#if defined(_WIN32)
#define WINAPI_IMPORT __declspec(dllimport)
#define WINAPI_CALL __stdcall
#else
#define WINAPI_IMPORT SF_API
#define WINAPI_CALL
#endif

extern "C" {
WINAPI_IMPORT std::uint32_t WINAPI_CALL GetTickCount();      // milliseconds, wraps at 2^32
WINAPI_IMPORT HostWindow WINAPI_CALL GetForegroundWindow();  // the window with the focus

// The path of `module` (null: the executable) into `path`, cut to `size` - 1 bytes and ended
// with a zero byte; returns its length, or `size` when it was cut, or 0 on failure.
WINAPI_IMPORT std::uint32_t WINAPI_CALL GetModuleFileNameA(void* module, char* path,
                                                           std::uint32_t size);
// The value of `key` in `[section]` of the ini file `file` (a full path), or `fallback` when the
// file, the section or the key is missing; cut to `size` - 1 bytes, ended with a zero byte.
// Returns the bytes copied. Names match without regard to ASCII case; the first of duplicates
// counts; a value is trimmed of spaces and of one pair of enclosing quotes.
WINAPI_IMPORT std::uint32_t WINAPI_CALL GetPrivateProfileStringA(const char* section,
                                                                 const char* key,
                                                                 const char* fallback, char* value,
                                                                 std::uint32_t size,
                                                                 const char* file);
}
