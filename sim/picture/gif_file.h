// Animated GIF files of a run: the runner hands every frame's picture to a GifRecorder, which
// keeps those that differ from the one before, each shown for the simulated time until the next,
// and writes them with one palette of the most used colours (the panel's flat colours among them,
// exactly). Frames after the first are stored as the rectangle that changed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "picture/canvas.h"

namespace sim {

struct GifStats {
  int frames = 0;                // frames in the file
  std::uint32_t durationMs = 0;  // one pass through them
  std::uintmax_t bytes = 0;      // the file's size
};

class GifRecorder {
 public:
  GifRecorder(int width, int height);

  // The picture shown once `elapsedMs` more of simulated time has passed. A canvas of another
  // size than the recorder's throws std::invalid_argument.
  void add(const Canvas& canvas, std::uint32_t elapsedMs);
  // A colour the palette holds exactly whenever a stored frame uses it, before the most used
  // ones: the runner names the opaque colours the plugin drew with.
  void keepColor(std::uint32_t rgb) { kept_.insert(rgb & 0xFFFFFFU); }
  // Writes the GIF into an open file (the runner's temporary file, renamed when whole), the last
  // picture shown for `holdMs`; `path` names it in errors. Throws std::runtime_error.
  GifStats write(std::FILE* out, const std::string& path, std::uint32_t holdMs);

 private:
  struct Frame {
    int x = 0, y = 0, width = 0, height = 0;  // the rectangle that changed
    std::vector<std::uint32_t> pixels;        // its pixels, 0xRRGGBB, row by row
    std::uint64_t startMs = 0;
  };
  void commitPending();

  int width_;
  int height_;
  std::uint64_t nowMs_ = 0;
  bool hasPending_ = false;
  std::vector<std::uint32_t> pending_;  // the picture on show, not yet stored
  std::uint64_t pendingStartMs_ = 0;
  std::vector<std::uint32_t> stored_;  // the picture the stored frames add up to
  std::vector<Frame> frames_;
  std::unordered_map<std::uint32_t, std::uint64_t> uses_;  // colour -> pixels stored in it
  std::set<std::uint32_t> kept_;
};

}  // namespace sim
