// Animated GIF files of a run, written as the run goes: the runner's pictures hand every frame to
// a GifRecorder, which keeps those that differ from the one before, each shown for the simulated
// time until the next, and encodes each into the open file as soon as its time is known. Frames
// after the first are stored as the rectangle that changed. Memory: a few pictures, whatever the
// run's length.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "picture/canvas.h"

struct GifFileType;  // giflib's

namespace sim {

struct GifStats {
  int frames = 0;                // frames in the file
  std::uint32_t durationMs = 0;  // one pass through them
  std::uintmax_t bytes = 0;      // the file's size
};

// Where giflib's bytes go: the open file, and how many went.
struct GifSink {
  std::FILE* file = nullptr;
  std::uintmax_t bytes = 0;
};

class GifRecorder {
 public:
  // Writes into `out`, an open file that stays the caller's (the runner's temporary file, renamed
  // when whole); `path` names it in errors.
  GifRecorder(int width, int height, std::FILE* out, std::string path);
  GifRecorder(const GifRecorder&) = delete;
  GifRecorder& operator=(const GifRecorder&) = delete;
  ~GifRecorder();

  // The picture shown once `elapsedMs` more of simulated time has passed; the frame before it is
  // written once its time is known. A canvas of another size than the recorder's throws
  // std::invalid_argument, a write that fails std::runtime_error.
  void add(const Canvas& canvas, std::uint32_t elapsedMs);
  // A colour a frame's palette holds exactly, before the most used ones, whenever the frame uses
  // it: the runner names the opaque colours the plugin drew with, before adding the picture.
  void keepColor(std::uint32_t rgb) { kept_.insert(rgb & 0xFFFFFFU); }
  // Writes what is left, the last picture shown for `holdMs`, and ends the file. Throws
  // std::runtime_error (a run without frames too).
  GifStats finish(std::uint32_t holdMs);

 private:
  // A frame encoded but not yet written: its delay comes with the next one.
  struct Frame {
    int x = 0, y = 0, width = 0, height = 0;  // the rectangle that changed
    std::vector<std::uint8_t> indices;        // its pixels, row by row
    std::vector<std::uint32_t> localPalette;  // none: the file's global palette
    std::uint64_t startMs = 0;
  };
  void commitPending();
  void open(const std::vector<std::uint32_t>& palette);
  void write(const Frame& frame, std::uint64_t endMs);
  [[noreturn]] void fail(int code) const;

  int width_;
  int height_;
  GifSink sink_;
  std::string path_;
  GifFileType* gif_ = nullptr;  // open from the first frame on
  std::uint64_t nowMs_ = 0;
  bool hasPending_ = false;
  std::vector<std::uint32_t> pending_;  // the picture on show, not yet stored
  std::uint64_t pendingStartMs_ = 0;
  std::vector<std::uint32_t> stored_;  // the picture the stored frames add up to
  std::optional<Frame> waiting_;
  std::vector<std::uint32_t> global_;  // the first frame's palette, the file's global one
  std::unordered_map<std::uint32_t, std::uint8_t> globalIndex_;  // colour -> its exact index
  std::set<std::uint32_t> kept_;
  GifStats stats_;
};

}  // namespace sim
