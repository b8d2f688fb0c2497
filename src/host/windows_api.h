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
// A null `section` lists the sections' names instead, a null `key` the keys of `[section]`: each
// name followed by a zero byte, the list by one more; a list cut to `size` returns `size` - 2.
WINAPI_IMPORT std::uint32_t WINAPI_CALL GetPrivateProfileStringA(const char* section,
                                                                 const char* key,
                                                                 const char* fallback, char* value,
                                                                 std::uint32_t size,
                                                                 const char* file);

// The attributes of the file or folder `path`, or kInvalidFileAttributes when there is none.
WINAPI_IMPORT std::uint32_t WINAPI_CALL GetFileAttributesA(const char* path);
// Opens `path`, as `access` asks (the plugin only asks to read); kInvalidHandle when it cannot.
WINAPI_IMPORT void* WINAPI_CALL CreateFileA(const char* path, std::uint32_t access,
                                            std::uint32_t share, void* security,
                                            std::uint32_t disposition, std::uint32_t flags,
                                            void* templateFile);
// Reads at most `size` bytes of the open file `file` into `buffer`, from where the last read
// ended; `*read` is how many came (0 at the end). Nonzero on success. `overlapped` is null.
WINAPI_IMPORT int WINAPI_CALL ReadFile(void* file, void* buffer, std::uint32_t size,
                                       std::uint32_t* read, void* overlapped);
WINAPI_IMPORT int WINAPI_CALL CloseHandle(void* handle);  // nonzero when closed
}
