// The SAMPFUNCS console, for the settings' lines.
#include "settings/console_line.h"

#include <cstddef>
#include <vector>

#include "host/plugin_handles.h"
#include "settings/settings.h"

namespace {

constexpr std::size_t kShownMax = 64;  // bytes of the file's text shown in one line

}  // namespace

std::string settingsLine() {
  return "{FFA0661D}Quorvel {FFFFFF}quorvel.ini: ";
}

void appendShown(std::string& line, std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size() && i < kShownMax; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    line.push_back(byte < 0x20 || byte == 0x7F ? '?' : bytes[i]);
  }
  if (bytes.size() > kShownMax) line.append("...");
}

void logSettingsLine(const std::string& line) {
  pendingSettingsLines.push_back(line);
}

void writeSettingsLines() {
  for (const std::string& line : pendingSettingsLines)
    pluginHandles.sampfuncs->LogConsole(line);
  pendingSettingsLines.clear();
}
