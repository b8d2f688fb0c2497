// The pictures' directory and the list of what was written, in every build.
#include "runner/pictures.h"

#include <filesystem>
#include <system_error>

#include "sampfuncs/trace_host.h"

namespace sim {

Pictures::Pictures(const Scenario& scenario, const RunOptions& options)
    : scenario_(scenario), painting_(openPainting(scenario, options)) {
  // dir_ stays empty here, which is what later makes capture() return at once.
  if (options.shotsDir.empty()) return;
  std::error_code failure;
  std::filesystem::create_directories(options.shotsDir, failure);
  // A directory that already exists raises no failure, so pictures can go into an existing one;
  // is_directory is asked only when creating reported no failure.
  if (failure || !std::filesystem::is_directory(options.shotsDir)) {
    throw SetupError("--shots: cannot make the directory " + options.shotsDir +
                     (failure ? ": " + failure.message() : std::string()));
  }
  dir_ = options.shotsDir;
}

void Pictures::capture(const std::string& name, FrameWindow* window) {
  if (dir_.empty()) return;
  const std::string path = (std::filesystem::path(dir_) / (name + ".png")).string();
  if (window != nullptr) {
    window->capture(path, game());
  } else {
    paint(path);
  }
  // Listed only after the write returned, so a picture whose write threw is not reported.
  written_.push_back(path);
}

}  // namespace sim
