// quorvel-sim --ini FILE: the plugin run as if FILE's bytes (read once by quorvel-sim) were the
// quorvel.ini beside it. Natively they are written to a temporary file that the simulated host
// reads in place of the file the plugin names; on Windows the plugin reads through kernel32, so a
// copy of the module is loaded from a temporary folder that holds them as quorvel.ini. The run's
// session holds one for as long as the plugin is loaded.
#pragma once

#include <string>

namespace sim {

class SettingsFile {
 public:
  // Throws SetupError (run.h) naming what could not be read or made.
  SettingsFile(const std::string& pluginPath, const std::string& iniText);
  SettingsFile(const SettingsFile&) = delete;
  SettingsFile& operator=(const SettingsFile&) = delete;
  ~SettingsFile();  // after the plugin is unloaded: the host reads files as named again

  // The module to load.
  const std::string& pluginPath() const { return pluginPath_; }

 private:
  std::string pluginPath_;
  std::string temporary_;  // the temporary file or folder
  int slot_ = -1;          // the temporary file's, for the signal handlers (temporary_files.h)
};

}  // namespace sim
