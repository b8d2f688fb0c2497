// --ini natively: the settings' bytes in a temporary file, which the simulated host's profile
// reads take instead of the file named.
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "game/game.h"
#include "runner/run.h"
#include "runner/settings_file.h"
#include "runner/temporary_files.h"

namespace sim {

SettingsFile::SettingsFile(const std::string& pluginPath, const std::string& iniText)
    : pluginPath_(pluginPath) {
  std::error_code failure;
  const std::filesystem::path base = std::filesystem::temp_directory_path(failure);
  if (failure) throw SetupError("--ini: no temporary directory: " + failure.message());
  std::string path = (base / "quorvel-sim-XXXXXX.ini").string();
  constexpr int kSuffix = 4;  // ".ini"
  // Fills in the X's inside path's own buffer, so path names the created file from here on; the
  // suffix length keeps ".ini" in place.
  const int descriptor = mkstemps(path.data(), kSuffix);
  if (descriptor < 0) {
    throw SetupError("--ini: cannot make a temporary file in " + base.string() + ": " +
                     std::strerror(errno));
  }
  temporary_ = path;
  // May be -1, when every slot is taken or the path is too long; the file then works as usual but
  // no signal handler removes it.
  slot_ = keepTemporaryFile(temporary_.c_str());
  std::size_t written = 0;
  // A write may take only part: if 4096 of 10000 bytes go, the next starts at 4096 with 5904 left.
  while (written < iniText.size()) {
    const ssize_t put = write(descriptor, iniText.data() + written, iniText.size() - written);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) break;
    written += static_cast<std::size_t>(put);
  }
  // Saved before close, which may change errno.
  const int error = written < iniText.size() ? errno : 0;
  close(descriptor);
  if (error != 0 || written < iniText.size()) {
    // The destructor does not run when a constructor throws, so the file and its slot are given up
    // here.
    std::filesystem::remove(temporary_, failure);
    forgetTemporaryFile(slot_);
    throw SetupError("--ini: cannot write " + temporary_ + ": " + std::strerror(error));
  }
  game().settingsFile = temporary_;
}

SettingsFile::~SettingsFile() {
  game().settingsFile.clear();
  std::error_code ignored;
  // Removed before its slot is forgotten, so a signal in between still finds the path.
  std::filesystem::remove(temporary_, ignored);
  forgetTemporaryFile(slot_);
}

}  // namespace sim
