// The Windows calls of host/windows_api.h, natively: the plugin imports them from the library
// that holds the game. (A Windows plugin imports them from kernel32 and user32, and
// plugin_imports_windows.cpp leads those imports to the game instead.)
#include "game/windows.h"
#include "host/windows_api.h"

extern "C" {
SF_API std::uint32_t GetTickCount() {
  return sim::game().clockMs;
}
SF_API HostWindow GetForegroundWindow() {
  return sim::foregroundWindow();
}
}
