// --ini natively: the simulated host's profile reads take FILE instead of the file named.
#include "game/game.h"
#include "runner/settings_file.h"

namespace sim {

SettingsFile::SettingsFile(const std::string& pluginPath, const std::string& iniPath)
    : pluginPath_(pluginPath) {
  game().settingsFile = iniPath;
}

SettingsFile::~SettingsFile() {
  game().settingsFile.clear();
}

}  // namespace sim
