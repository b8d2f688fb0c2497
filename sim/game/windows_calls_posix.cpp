// The Windows calls of host/windows_api.h, natively: the plugin imports them from the library
// that holds the game. (A Windows plugin imports them from kernel32 and user32, and
// plugin_imports_windows.cpp leads the clock and window imports to the game instead; its profile
// imports stay kernel32's.) The module's path comes from module_path.h; ini values are read
// from the file as kernel32 reads it (profile.h); a file is found and opened as Wine does. A
// path to a quorvel.ini stands for the game's settings file when the runner sets one.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "game/module_path.h"
#include "game/profile.h"
#include "game/windows.h"
#include "host/windows_api.h"
#include "host/windows_codes.h"

namespace {

constexpr std::uint32_t kFileAttributeDirectory = 0x10;
constexpr std::uint32_t kFileAttributeArchive = 0x20;  // what Wine gives a plain file

bool isSettingsName(std::string_view name) {
  constexpr std::string_view kName = "quorvel.ini";
  if (name.size() != kName.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c =
        name[i] >= 'A' && name[i] <= 'Z' ? static_cast<char>(name[i] - 'A' + 'a') : name[i];
    if (c != kName[i]) return false;
  }
  return true;
}

// The file to open for `path`: the settings file of quorvel-sim --ini in place of a quorvel.ini.
const char* fileFor(const char* path) {
  const std::string& standIn = sim::game().settingsFile;
  if (path == nullptr || standIn.empty()) return path;
  const std::string_view named(path);
  const std::size_t separator = named.find_last_of("\\/");
  return isSettingsName(named.substr(separator == std::string_view::npos ? 0 : separator + 1))
             ? standIn.c_str()
             : path;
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
  const std::string found = sim::modulePath(module);
  if (found.empty() || size == 0) return 0;
  const std::uint32_t copied = copyOut(found, path, size);
  return copied < found.size() ? size : copied;
}

SF_API std::uint32_t GetPrivateProfileStringA(const char* section, const char* key,
                                              const char* fallback, char* value, std::uint32_t size,
                                              const char* file) {
  if (value == nullptr) return 0;
  // Without a file kernel32 reads win.ini, which is no part of the simulated host.
  if (file == nullptr) return copyOut({}, value, size);
  // A file that cannot be read has no section: the fallback, as kernel32 gives it.
  const std::string bytes = sim::profileFileBytes(fileFor(file));
  const std::string_view given = fallback == nullptr ? "" : fallback;
  if (section == nullptr) return copyOut(sim::profileSectionNames(bytes, size), value, size);
  if (key == nullptr)
    return copyOut(sim::profileKeyNames(bytes, section, given, size), value, size);
  return copyOut(sim::profileString(bytes, section, key, given, size), value, size);
}

// Wine gives a file or a folder its attributes, and none to a FIFO or a device.
SF_API std::uint32_t GetFileAttributesA(const char* path) {
  struct stat status {};
  if (path == nullptr || stat(fileFor(path), &status) != 0) return kInvalidFileAttributes;
  if (S_ISDIR(status.st_mode)) return kFileAttributeDirectory;
  return S_ISREG(status.st_mode) ? kFileAttributeArchive : kInvalidFileAttributes;
}

// What the plugin asks only: an existing file, to read; never waiting on a FIFO, and a folder is
// no file to open. The handle is the descriptor.
SF_API void* CreateFileA(const char* path, std::uint32_t access, std::uint32_t /*share*/,
                         void* /*security*/, std::uint32_t disposition, std::uint32_t /*flags*/,
                         void* /*templateFile*/) {
  void* const invalid = reinterpret_cast<void*>(kInvalidHandle);
  if (path == nullptr || access != kGenericRead || disposition != kOpenExisting) return invalid;
  const int descriptor = open(fileFor(path), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return invalid;
  struct stat status {};
  if (fstat(descriptor, &status) != 0 || S_ISDIR(status.st_mode)) {
    close(descriptor);
    return invalid;
  }
  return reinterpret_cast<void*>(static_cast<std::intptr_t>(descriptor));
}

SF_API int ReadFile(void* file, void* buffer, std::uint32_t size, std::uint32_t* read,
                    void* overlapped) {
  if (read != nullptr) *read = 0;
  if (buffer == nullptr || read == nullptr || overlapped != nullptr) return 0;
  const int descriptor = static_cast<int>(reinterpret_cast<std::intptr_t>(file));
  for (;;) {
    const ssize_t got = ::read(descriptor, buffer, size);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return 0;
    *read = static_cast<std::uint32_t>(got);
    return 1;
  }
}

SF_API int CloseHandle(void* handle) {
  return close(static_cast<int>(reinterpret_cast<std::intptr_t>(handle))) == 0 ? 1 : 0;
}
}
