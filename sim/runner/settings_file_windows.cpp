// --ini on Windows: the plugin reads quorvel.ini beside its module through kernel32, so the
// module is copied into a fresh temporary folder with the settings' bytes beside it. Its import of
// SAMPFUNCS.asi binds to the host already loaded into this process, wherever the copy lies.
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "runner/run.h"
#include "runner/settings_file.h"

namespace sim {
namespace {

constexpr int kFolderTries = 100;

// A folder of our own under the temporary directory: created here, so no one else's.
std::filesystem::path newFolder() {
  std::error_code failure;
  const std::filesystem::path base = std::filesystem::temp_directory_path(failure);
  if (failure) throw SetupError("--ini: no temporary directory: " + failure.message());
  const std::string stem = "quorvel-sim-" + std::to_string(GetCurrentProcessId()) + "-";
  for (int i = 0; i < kFolderTries; ++i) {
    const std::filesystem::path folder = base / (stem + std::to_string(i));
    if (CreateDirectoryW(folder.c_str(), nullptr) != 0) return folder;
    if (GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  throw SetupError("--ini: cannot make a temporary folder in " + base.string());
}

}  // namespace

SettingsFile::SettingsFile(const std::string& pluginPath, const std::string& iniText) {
  const std::filesystem::path folder = newFolder();
  temporary_ = folder.string();
  const std::filesystem::path module = folder / std::filesystem::path(pluginPath).filename();
  std::error_code failure;
  std::filesystem::copy_file(pluginPath, module, failure);
  std::string reason = failure ? failure.message() : "";
  if (reason.empty()) {
    std::ofstream out(folder / "quorvel.ini", std::ios::binary);
    out.write(iniText.data(), static_cast<std::streamsize>(iniText.size()));
    out.close();
    if (!out) reason = "cannot write quorvel.ini";
  }
  if (!reason.empty()) {
    std::filesystem::remove_all(folder, failure);
    throw SetupError("--ini: cannot put the settings and the plugin into " + temporary_ + ": " +
                     reason);
  }
  pluginPath_ = module.string();
}

SettingsFile::~SettingsFile() {
  std::error_code ignored;
  std::filesystem::remove_all(temporary_, ignored);
}

}  // namespace sim
