// Recording animated GIFs and writing them as they go, through giflib's streaming calls.
#include "picture/gif_file.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <utility>

namespace sim {
namespace {

// Viewers show a delay under 2/100 s as 1/10 s: a picture shown for less is dropped, and the
// one before it stays up in its place.
constexpr std::uint64_t kShortestCentis = 2;
// A GIF stores a frame's delay in 16 bits: 65535 hundredths, about 655 seconds. write cuts longer
// delays to this.
constexpr std::uint64_t kLongestCentis = std::numeric_limits<std::uint16_t>::max();
// Pixels are stored as one-byte indices, so no palette can be larger.
constexpr int kPaletteSize = 256;
constexpr int kColorBits = 8;

// Rounds to the nearest hundredth of a second. Callers round moments and then subtract, so the
// error does not add up: starts at 0, 33, 66 and 99 ms become 0, 3, 7 and 10, giving delays of 3,
// 4 and 3.
std::uint64_t centis(std::uint64_t ms) {
  return (ms + 5) / 10;
}

// A width of 0 marks the empty rectangle.
struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
};

// The smallest rectangle holding every pixel that differs; empty when none does.
Rect changed(const std::vector<std::uint32_t>& before, const std::vector<std::uint32_t>& after,
             int width, int height) {
  // The bounds start inside out, so right is still -1 only if no pixel differs. If just (2, 1) and
  // (5, 1) differ, the result is x 2, y 1, width 4, height 1.
  int left = width, right = -1, top = height, bottom = -1;
  for (int y = 0; y < height; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (int x = 0; x < width; ++x) {
      if (before[row + static_cast<std::size_t>(x)] == after[row + static_cast<std::size_t>(x)])
        continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

// Picks at most 256 colours for a frame. The kept colours get the highest possible count, so they
// sort to the front and are the last to be cut; a colour left out is later replaced by its nearest
// match in Quantizer.
std::vector<std::uint32_t> paletteOf(const std::unordered_map<std::uint32_t, std::uint64_t>& uses,
                                     const std::set<std::uint32_t>& kept) {
  constexpr std::uint64_t kFirst = std::numeric_limits<std::uint64_t>::max();
  std::vector<std::pair<std::uint64_t, std::uint32_t>> byUse;
  byUse.reserve(uses.size());
  for (const auto& [color, count] : uses)
    byUse.emplace_back(kept.count(color) != 0 ? kFirst : count, color);
  // Most used first; equal counts in colour order, so that a run always writes the same file.
  std::sort(byUse.begin(), byUse.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  });
  std::vector<std::uint32_t> palette;
  for (std::size_t i = 0; i < byUse.size() && i < static_cast<std::size_t>(kPaletteSize); ++i)
    palette.push_back(byUse[i].second);
  if (palette.empty()) palette.push_back(0);
  return palette;
}

int channel(std::uint32_t rgb, unsigned shift) {
  return static_cast<int>((rgb >> shift) & 0xFFU);
}

// Turns colours into palette indices: an exact match first, otherwise the entry with the smallest
// squared distance over red, green and blue. Each answer is remembered, so the search runs once
// for each colour.
class Quantizer {
 public:
  explicit Quantizer(const std::vector<std::uint32_t>& palette) : palette_(palette) {
    for (std::size_t i = 0; i < palette_.size(); ++i)
      index_.emplace(palette_[i], static_cast<std::uint8_t>(i));
  }
  std::uint8_t operator()(std::uint32_t rgb) {
    if (const auto found = index_.find(rgb); found != index_.end()) return found->second;
    std::size_t best = 0;
    long bestDistance = std::numeric_limits<long>::max();
    for (std::size_t i = 0; i < palette_.size(); ++i) {
      long distance = 0;
      for (const unsigned shift : {16U, 8U, 0U}) {
        const long d = channel(rgb, shift) - channel(palette_[i], shift);
        distance += d * d;
      }
      // Strictly less, so that of two equally near entries the earlier one wins and the output is
      // repeatable.
      if (distance < bestDistance) {
        bestDistance = distance;
        best = i;
      }
    }
    const auto index = static_cast<std::uint8_t>(best);
    index_.emplace(rgb, index);
    return index;
  }

 private:
  // Only a reference: the palette has to outlive the quantizer and stay in place while it is in
  // use.
  const std::vector<std::uint32_t>& palette_;
  std::unordered_map<std::uint32_t, std::uint8_t> index_;
};

std::runtime_error gifError(const std::string& path, int code) {
  // giflib returns null for a code it does not know; the number is shown then.
  const char* what = GifErrorString(code);
  return std::runtime_error("cannot write the GIF " + path + ": " +
                            (what != nullptr ? what : "giflib error " + std::to_string(code)));
}

// giflib's output callback; UserData is the sink passed to EGifOpen. A short count tells giflib
// that the write failed, and the bytes are added up for the statistics.
int writeBytes(GifFileType* gif, const GifByteType* bytes, int count) {
  auto* sink = static_cast<GifSink*>(gif->UserData);
  const std::size_t written = std::fwrite(bytes, 1, static_cast<std::size_t>(count), sink->file);
  sink->bytes += written;
  return static_cast<int>(written);
}

// A giflib colour map of the palette, its size the power of two that holds it.
ColorMapObject* colorMap(const std::vector<std::uint32_t>& palette) {
  // GIF colour tables come in powers of two, from 2 up: five colours take a table of 8, the last
  // three entries black.
  int mapSize = 2;
  while (mapSize < static_cast<int>(palette.size()))
    mapSize *= 2;
  std::vector<GifColorType> colors(static_cast<std::size_t>(mapSize), GifColorType{0, 0, 0});
  for (std::size_t i = 0; i < palette.size(); ++i) {
    colors[i] = GifColorType{static_cast<GifByteType>(channel(palette[i], 16)),
                             static_cast<GifByteType>(channel(palette[i], 8)),
                             static_cast<GifByteType>(channel(palette[i], 0))};
  }
  return GifMakeMapObject(mapSize, colors.data());
}

}  // namespace

// The caller opens and closes the file. Nothing is written until the first picture is committed,
// because the header needs its palette.
GifRecorder::GifRecorder(int width, int height, std::FILE* out, std::string path)
    : width_(width), height_(height), sink_{out, 0}, path_(std::move(path)) {}

GifRecorder::~GifRecorder() {
  // Reached with an open GIF only when finish was not called or did not get as far as closing it.
  // Closing still writes to the caller's file, which must therefore be open; the error is ignored,
  // as a destructor should not throw.
  if (gif_ != nullptr) EGifCloseFile(gif_, nullptr);
}

void GifRecorder::fail(int code) const {
  throw gifError(path_, code);
}

// Takes the next picture and the time since the previous call. Two stages are held back: pending_
// is the newest picture, not yet known to stay long enough, and waiting_ is an encoded frame whose
// delay is known only when its successor starts.
void GifRecorder::add(const Canvas& canvas, std::uint32_t elapsedMs) {
  if (canvas.width() != width_ || canvas.height() != height_)
    throw std::invalid_argument("GIF frame of another size than the GIF");
  nowMs_ += elapsedMs;
  if (hasPending_ && canvas.pixels() == pending_) return;  // the same picture stays up
  if (hasPending_) {
    // A picture shown too briefly is simply overwritten. With changes at 0, 100 and 110 ms, the
    // second lasts one hundredth and is dropped, and the first then stays up until 110 ms.
    if (centis(nowMs_) - centis(pendingStartMs_) >= kShortestCentis) commitPending();
  }
  pending_ = canvas.pixels();
  pendingStartMs_ = nowMs_;
  hasPending_ = true;
}

// Encodes the pending picture as a frame: the whole picture the first time, later only the
// rectangle that differs from the last stored one. It then writes the frame that was waiting and
// takes its place.
void GifRecorder::commitPending() {
  Rect rect{0, 0, width_, height_};
  if (!stored_.empty()) {
    rect = changed(stored_, pending_, width_, height_);
    if (rect.width == 0) return;  // back to the picture stored last, which simply stays up
  }
  const auto at = [&](int x, int y) {
    return pending_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                    static_cast<std::size_t>(x)];
  };
  std::unordered_map<std::uint32_t, std::uint64_t> uses;  // colour -> pixels of the frame
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    for (int x = rect.x; x < rect.x + rect.width; ++x)
      ++uses[at(x, y)];
  }
  // The first frame's palette is the file's; a later frame that holds a colour it lacks takes a
  // palette of its own, so that every frame of at most 256 colours is exact.
  Frame frame;
  if (global_.empty()) {
    global_ = paletteOf(uses, kept_);
    for (std::size_t i = 0; i < global_.size(); ++i)
      globalIndex_.emplace(global_[i], static_cast<std::uint8_t>(i));
  } else {
    for (const auto& use : uses) {
      if (globalIndex_.count(use.first) == 0) {
        frame.localPalette = paletteOf(uses, kept_);
        break;
      }
    }
  }
  frame.x = rect.x;
  frame.y = rect.y;
  frame.width = rect.width;
  frame.height = rect.height;
  // The moment the picture first appeared, not the present time; it also ends the frame before.
  frame.startMs = pendingStartMs_;
  Quantizer quantize(frame.localPalette.empty() ? global_ : frame.localPalette);
  frame.indices.reserve(static_cast<std::size_t>(rect.width) *
                        static_cast<std::size_t>(rect.height));
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    for (int x = rect.x; x < rect.x + rect.width; ++x)
      frame.indices.push_back(quantize(at(x, y)));
  }
  // Opened here because the global palette exists only from the first frame on.
  if (gif_ == nullptr) open(global_);
  if (waiting_) write(*waiting_, frame.startMs);
  waiting_ = std::move(frame);
  // Keeps the true colours, not the palette's, so that the next comparison is with what was given
  // to add.
  stored_ = pending_;
}

void GifRecorder::open(const std::vector<std::uint32_t>& palette) {
  // Through giflib's output function: the caller's file stays the caller's to close.
  int code = 0;
  gif_ = EGifOpen(&sink_, writeBytes, &code);
  if (gif_ == nullptr) fail(code);
  // Selects GIF89a, which the loop and delay extensions need; it has to be set before the screen
  // descriptor is written.
  EGifSetGifVersion(gif_, true);
  ColorMapObject* map = colorMap(palette);
  if (map == nullptr) fail(E_GIF_ERR_NOT_ENOUGH_MEM);
  const int screen = EGifPutScreenDesc(gif_, width_, height_, kColorBits, 0, map);
  // giflib has made its own copy. Freed before the result is checked, so that a failure does not
  // leak it.
  GifFreeMapObject(map);
  if (screen == GIF_ERROR) fail(gif_->Error);

  // Loop for ever (the Netscape application extension, count 0).
  static const char kLoopApp[] = "NETSCAPE2.0";
  static const unsigned char kLoopForever[] = {1, 0, 0};
  if (EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
      EGifPutExtensionBlock(gif_, 11, kLoopApp) == GIF_ERROR ||
      EGifPutExtensionBlock(gif_, sizeof kLoopForever, kLoopForever) == GIF_ERROR ||
      EGifPutExtensionTrailer(gif_) == GIF_ERROR) {
    fail(gif_->Error);
  }
}

void GifRecorder::write(const Frame& frame, std::uint64_t endMs) {
  // The lower bound matters for the last picture, which finish commits however short it was.
  const std::uint64_t delay =
      std::clamp(centis(endMs) - centis(frame.startMs), kShortestCentis, kLongestCentis);
  GraphicsControlBlock control{};
  // Leaves the frame on the screen, which the later frames rely on, as they hold only a changed
  // rectangle.
  control.DisposalMode = DISPOSE_DO_NOT;
  control.UserInputFlag = false;
  control.DelayTime = static_cast<int>(delay);
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  const std::size_t length = EGifGCBToExtension(&control, extension);
  // The control block applies to the image that follows it, so it has to be written before the
  // image descriptor.
  if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) ==
      GIF_ERROR)
    fail(gif_->Error);
  ColorMapObject* local = nullptr;
  if (!frame.localPalette.empty()) {
    local = colorMap(frame.localPalette);
    if (local == nullptr) fail(E_GIF_ERR_NOT_ENOUGH_MEM);
  } else if (gif_->Image.ColorMap != nullptr) {
    // giflib forgets, without freeing, the copy it kept of the frame before's own palette.
    GifFreeMapObject(gif_->Image.ColorMap);
    gif_->Image.ColorMap = nullptr;
  }
  const int described =
      EGifPutImageDesc(gif_, frame.x, frame.y, frame.width, frame.height, false, local);
  if (local != nullptr) GifFreeMapObject(local);  // giflib keeps a copy
  if (described == GIF_ERROR) fail(gif_->Error);
  // EGifPutLine takes a pointer to writable pixels, so each row is copied out of the constant
  // frame.
  std::vector<GifByteType> row(static_cast<std::size_t>(frame.width));
  for (int y = 0; y < frame.height; ++y) {
    const auto first = frame.indices.begin() +
                       static_cast<std::ptrdiff_t>(y) * static_cast<std::ptrdiff_t>(frame.width);
    std::copy(first, first + frame.width, row.begin());
    if (EGifPutLine(gif_, row.data(), frame.width) == GIF_ERROR) fail(gif_->Error);
  }
  if (std::ferror(sink_.file) != 0) throw std::runtime_error("cannot write the GIF " + path_);
  ++stats_.frames;
  // Adds the rounded delay, so the total is what the file plays and not the simulated time: a
  // frame of 33 ms counts as 30.
  stats_.durationMs += static_cast<std::uint32_t>(delay * 10);
}

// Ends the recording, with the last picture held for holdMs more. If that picture equals the
// stored one, no frame is added and the waiting one is stretched to the end instead.
GifStats GifRecorder::finish(std::uint32_t holdMs) {
  if (hasPending_) {
    nowMs_ += holdMs;
    commitPending();
    hasPending_ = false;
  }
  if (!waiting_)
    throw std::runtime_error("cannot write the GIF " + path_ + ": the run has no frames");
  write(*waiting_, nowMs_);
  waiting_.reset();
  int code = 0;
  GifFileType* gif = gif_;
  // Cleared before the close, so that the destructor does not close it again if fail throws.
  gif_ = nullptr;
  if (EGifCloseFile(gif, &code) == GIF_ERROR) fail(code);
  if (std::ferror(sink_.file) != 0) throw std::runtime_error("cannot write the GIF " + path_);
  // Read after the close, which still writes the file's trailer through writeBytes.
  stats_.bytes = sink_.bytes;
  return stats_;
}

}  // namespace sim
