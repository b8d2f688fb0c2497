// The Windows calls of host/windows_api.h, natively: the plugin imports them from the library
// that holds the game. (A Windows plugin imports them from kernel32 and user32, and
// plugin_imports_windows.cpp leads the clock and window imports to the game instead; its profile
// imports stay kernel32's.) The module's path comes from its dlopen handle; ini values are read
// from the file as kernel32 reads it (profile.h), or from the game's settings file when the
// runner sets one.
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "game/profile.h"
#include "game/windows.h"
#include "host/windows_api.h"

namespace {

constexpr std::streamsize kFileMax = 16 << 20;  // bytes of an ini file read; the rest is ignored

std::string modulePath(void* module) {
  char path[PATH_MAX];
  if (module == nullptr) {  // as on Windows: the executable
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
  }
  link_map* map = nullptr;
  if (dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr || map->l_name == nullptr)
    return {};
  // Windows gives the full path; dlopen keeps the name as it was asked for.
  return realpath(map->l_name, path) != nullptr ? std::string(path) : std::string(map->l_name);
}

std::uint32_t copyOut(const std::string& text, char* buffer, std::uint32_t size) {
  if (size == 0) return 0;
  const std::size_t kept = text.size() < size ? text.size() : size - 1;
  std::memcpy(buffer, text.data(), kept);
  buffer[kept] = '\0';
  return static_cast<std::uint32_t>(kept);
}

}  // namespace

extern "C" {
SF_API std::uint32_t GetTickCount() {
  return sim::game().clockMs;
}
SF_API HostWindow GetForegroundWindow() {
  return sim::foregroundWindow();
}
SF_API std::uint32_t GetModuleFileNameA(void* module, char* path, std::uint32_t size) {
  const std::string found = modulePath(module);
  if (found.empty() || size == 0) return 0;
  const std::uint32_t copied = copyOut(found, path, size);
  return copied < found.size() ? size : copied;
}

SF_API std::uint32_t GetPrivateProfileStringA(const char* section, const char* key,
                                              const char* fallback, char* value, std::uint32_t size,
                                              const char* file) {
  if (value == nullptr) return 0;
  // Listing sections or keys (a null section or key) is no part of the simulated host.
  if (section == nullptr || key == nullptr || file == nullptr) return copyOut({}, value, size);
  const std::string& standIn = sim::game().settingsFile;
  std::string bytes;
  if (std::ifstream in{standIn.empty() ? file : standIn.c_str(), std::ios::binary}) {
    bytes.resize(static_cast<std::size_t>(kFileMax));
    in.read(bytes.data(), kFileMax);
    bytes.resize(static_cast<std::size_t>(in.gcount()));
  }
  // A file that cannot be read has no section: the fallback, as kernel32 gives it.
  return copyOut(sim::profileString(bytes, section, key, fallback == nullptr ? "" : fallback, size),
                 value, size);
}
}
