// The two Windows functions the plugin calls. On Windows they come from kernel32 and user32;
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
}
