// --ini on Windows: the plugin reads quorvel.ini beside its module through kernel32, so the
// module is copied into a fresh temporary folder with FILE's copy beside it. Its import of
// SAMPFUNCS.asi binds to the host already loaded into this process, wherever the copy lies.
#include <windows.h>

#include <filesystem>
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

SettingsFile::SettingsFile(const std::string& pluginPath, const std::string& iniPath) {
  const std::filesystem::path folder = newFolder();
  folder_ = folder.string();
  const std::filesystem::path module = folder / std::filesystem::path(pluginPath).filename();
  std::error_code failure;
  std::filesystem::copy_file(pluginPath, module, failure);
  if (!failure) std::filesystem::copy_file(iniPath, folder / "quorvel.ini", failure);
  if (failure) {
    const std::string reason = failure.message();
    std::filesystem::remove_all(folder, failure);
    throw SetupError("--ini: cannot copy " + iniPath + " and the plugin into " + folder_ + ": " +
                     reason);
  }
  pluginPath_ = module.string();
}

SettingsFile::~SettingsFile() {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

}  // namespace sim
