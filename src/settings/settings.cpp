// Reading quorvel.ini through the profile functions of kernel32 (the simulated host's natively),
// which find, trim and unquote a value; each key of setting_keys.h in turn, its meaning decided
// by its kind (setting_value.h).
#include "settings/settings.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "host/windows_api.h"
#include "host/windows_codes.h"
#include "settings/console_line.h"
#include "settings/setting_keys.h"
#include "settings/setting_value.h"
#include "settings/unused_lines.h"

namespace {

constexpr char kFileName[] = "quorvel.ini";
constexpr std::uint32_t kPathMax = 1024;  // bytes of the module's path and of the file's
// kernel32's profile functions read no file whose path passes MAX_PATH (260 bytes, the zero
// byte included); they then give the defaults without a word.
constexpr std::size_t kProfilePathMax = 259;
constexpr std::size_t kValueMax = 255;  // bytes of a value, its inline comment included
// One byte beyond the limit shows a value too long; one more because kernel32 drops the last
// byte of a quoted value that fills the buffer.
constexpr std::uint32_t kValueBuffer = kValueMax + 3;

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

// kernel32 keeps a comment after the value; "; ..." after a blank (or as the whole value) is one.
std::string_view withoutComment(std::string_view value) {
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == ';' && (i == 0 || isBlank(value[i - 1]))) {
      value = value.substr(0, i);
      break;
    }
  }
  while (!value.empty() && isBlank(value.back()))
    value.remove_suffix(1);
  return value;
}

// "KEY = "VALUE" PROBLEM; DEFAULT is used".
void complain(const SettingKey& key, std::string_view value, const std::string& problem) {
  std::string line = settingsLine();
  line.append(key.name).append(" = \"");
  appendShown(line, value);
  line.append("\" ").append(problem).append("; ").append(key.fallback).append(" is used");
  logSettingsLine(line);
}

enum class PathFound : std::uint8_t { None, TooLong, Found };

// The folder of `module` followed by the file's name. None when the module's path is unknown,
// TooLong when the file's path is too long for kernel32's profile functions.
PathFound settingsPath(void* module, char (&path)[kPathMax]) {
  const std::uint32_t length = GetModuleFileNameA(module, path, kPathMax);
  if (length == 0) return PathFound::None;
  if (length >= kPathMax) return PathFound::TooLong;
  std::string_view modulePath(path, length);
  const std::size_t separator = modulePath.find_last_of("\\/");
  const std::size_t folder = separator == std::string_view::npos ? 0 : separator + 1;
  if (folder + sizeof kFileName - 1 > kProfilePathMax) return PathFound::TooLong;
  for (std::size_t i = 0; i < sizeof kFileName; ++i)
    path[folder + i] = kFileName[i];
  return PathFound::Found;
}

enum class FileFound : std::uint8_t { None, Unreadable, Readable };

// kernel32's profile functions give the defaults for a file they cannot open, as for none; an
// open to read tells the two apart.
FileFound findFile(const char* file) {
  if (GetFileAttributesA(file) == kInvalidFileAttributes) return FileFound::None;
  void* handle = CreateFileA(file, kGenericRead, kFileShareAll, nullptr, kOpenExisting,
                             kFileAttributeNormal, nullptr);
  if (reinterpret_cast<std::intptr_t>(handle) == kInvalidHandle) return FileFound::Unreadable;
  CloseHandle(handle);
  return FileFound::Readable;
}

void complainOfFile(const char* problem) {
  logSettingsLine(settingsLine() + problem + "; the defaults are used");
}

// The key's value as kernel32 gives it (its default when the file has none), then what it means.
void loadKey(const char* file, const SettingKey& key, Settings& into) {
  const std::string name(key.name);
  const std::string fallback(key.fallback);
  char buffer[kValueBuffer];
  const std::uint32_t length = GetPrivateProfileStringA(
      kSettingsSection, name.c_str(), fallback.c_str(), buffer, kValueBuffer, file);
  const std::string_view raw(buffer, length < kValueBuffer ? length : kValueBuffer - 1);
  if (raw.size() > kValueMax)
    return complain(key, raw, "is longer than " + std::to_string(kValueMax) + " bytes");
  const SettingValue value = parseSettingValue(key, withoutComment(raw));
  if (value.problem == ValueProblem::NotColour) {
    const std::string meant = meantColour(withoutComment(raw));
    if (!meant.empty())
      return complain(key, raw,
                      valueProblemText(key, value.problem) + " (did you mean " + meant + "?)");
  }
  if (value.problem != ValueProblem::None)
    return complain(key, raw, valueProblemText(key, value.problem));
  storeSettingValue(into, key, value);
}

}  // namespace

Settings defaultSettings() {
  Settings defaults{};
  for (const SettingKey& key : kSettingKeys)
    storeSettingValue(defaults, key, parseSettingValue(key, key.fallback));
  return defaults;
}

void loadSettings(void* module) {
  char file[kPathMax];
  switch (settingsPath(module, file)) {
    case PathFound::None:
      return;
    case PathFound::TooLong:
      return complainOfFile("cannot be read, its path being longer than 259 bytes");
    case PathFound::Found:
      break;
  }
  switch (findFile(file)) {
    case FileFound::None:
      return;
    case FileFound::Unreadable:
      return complainOfFile("cannot be read (a folder, or not allowed)");
    case FileFound::Readable:
      break;
  }
  for (const SettingKey& key : kSettingKeys)
    loadKey(file, key, settings);
  reportUnusedLines(file);
}
