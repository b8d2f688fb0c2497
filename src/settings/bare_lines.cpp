// Splitting quorvel.ini into lines and sections as kernel32 does: a line ends at CR or LF, is
// trimmed of blanks, a '[' line with a ']' heads a section, and only a section's first
// occurrence is read.
#include "settings/bare_lines.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "host/windows_api.h"
#include "host/windows_codes.h"
#include "settings/setting_keys.h"
#include "settings/setting_value.h"

namespace {

constexpr std::uint32_t kBytesMax = 64 * 1024;  // bytes looked at; a settings file is a few KiB
constexpr std::uint32_t kChunk = 4096;          // bytes asked of one ReadFile

// The blanks kernel32 trims: tab to carriage return, Ctrl+Z (an old end-of-file mark), space.
bool isBlank(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte >= 0x09 && byte <= 0x0D) || byte == 0x1A || byte == 0x20;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back()))
    text.remove_suffix(1);
  return text;
}

std::string fileBytes(const char* file) {
  std::string bytes;
  void* handle = CreateFileA(file, kGenericRead, kFileShareAll, nullptr, kOpenExisting,
                             kFileAttributeNormal, nullptr);
  if (reinterpret_cast<std::intptr_t>(handle) == kInvalidHandle) return bytes;
  while (bytes.size() < kBytesMax) {
    const auto filled = static_cast<std::uint32_t>(bytes.size());
    const std::uint32_t wanted = std::min(kChunk, kBytesMax - filled);
    bytes.resize(filled + wanted);
    std::uint32_t got = 0;
    const bool read = ReadFile(handle, bytes.data() + filled, wanted, &got, nullptr) != 0;
    bytes.resize(filled + (read ? got : 0));
    if (!read || got == 0) break;
  }
  CloseHandle(handle);
  return bytes;
}

}  // namespace

std::vector<std::string> bareOverlayLines(const char* file) {
  std::vector<std::string> lines;
  const std::string bytes = fileBytes(file);
  std::string_view text = bytes;
  if (text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF") return lines;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

  enum class Place : std::uint8_t { Before, InOverlay, After } place = Place::Before;
  while (!text.empty() && place != Place::After) {
    std::size_t end = text.find_first_of("\r\n");
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = trimmed(text.substr(0, end));
    text.remove_prefix(end < text.size() ? end + 1 : end);
    if (line.empty() || line.front() == ';') continue;
    const std::size_t close = line.front() == '[' ? line.rfind(']') : std::string_view::npos;
    if (close != std::string_view::npos) {
      const bool overlay =
          text::equalsIgnoringCase(trimmed(line.substr(1, close - 1)), kSettingsSection);
      if (place == Place::InOverlay) place = Place::After;
      if (overlay && place == Place::Before) place = Place::InOverlay;
      continue;
    }
    if (place == Place::InOverlay && line.find('=') == std::string_view::npos)
      lines.emplace_back(line);
  }
  return lines;
}
