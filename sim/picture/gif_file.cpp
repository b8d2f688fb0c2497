// Recording and writing animated GIFs through giflib.
#include "picture/gif_file.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace sim {
namespace {

// Viewers show a delay under 2/100 s as 1/10 s: a picture shown for less is dropped, and the
// one before it stays up in its place.
constexpr std::uint64_t kShortestCentis = 2;
constexpr std::uint64_t kLongestCentis = std::numeric_limits<std::uint16_t>::max();
constexpr int kPaletteSize = 256;
constexpr int kColorBits = 8;

std::uint64_t centis(std::uint64_t ms) {
  return (ms + 5) / 10;
}

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
};

// The smallest rectangle holding every pixel that differs; empty when none does.
Rect changed(const std::vector<std::uint32_t>& before, const std::vector<std::uint32_t>& after,
             int width, int height) {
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

class Quantizer {
 public:
  explicit Quantizer(const std::vector<std::uint32_t>& palette) : palette_(palette) {
    for (std::size_t i = 0; i < palette_.size(); ++i)
      index_.emplace(palette_[i], static_cast<GifByteType>(i));
  }
  GifByteType operator()(std::uint32_t rgb) {
    if (const auto found = index_.find(rgb); found != index_.end()) return found->second;
    std::size_t best = 0;
    long bestDistance = std::numeric_limits<long>::max();
    for (std::size_t i = 0; i < palette_.size(); ++i) {
      long distance = 0;
      for (const unsigned shift : {16U, 8U, 0U}) {
        const long d = channel(rgb, shift) - channel(palette_[i], shift);
        distance += d * d;
      }
      if (distance < bestDistance) {
        bestDistance = distance;
        best = i;
      }
    }
    const auto index = static_cast<GifByteType>(best);
    index_.emplace(rgb, index);
    return index;
  }

 private:
  const std::vector<std::uint32_t>& palette_;
  std::unordered_map<std::uint32_t, GifByteType> index_;
};

std::runtime_error gifError(const std::string& path, int code) {
  const char* what = GifErrorString(code);
  return std::runtime_error("cannot write the GIF " + path + ": " +
                            (what != nullptr ? what : "giflib error " + std::to_string(code)));
}

struct Sink {
  std::FILE* file;
  std::uintmax_t bytes;
};

int writeBytes(GifFileType* gif, const GifByteType* bytes, int count) {
  auto* sink = static_cast<Sink*>(gif->UserData);
  const std::size_t written = std::fwrite(bytes, 1, static_cast<std::size_t>(count), sink->file);
  sink->bytes += written;
  return static_cast<int>(written);
}

}  // namespace

GifRecorder::GifRecorder(int width, int height) : width_(width), height_(height) {}

void GifRecorder::add(const Canvas& canvas, std::uint32_t elapsedMs) {
  if (canvas.width() != width_ || canvas.height() != height_)
    throw std::invalid_argument("GIF frame of another size than the GIF");
  nowMs_ += elapsedMs;
  if (hasPending_ && canvas.pixels() == pending_) return;  // the same picture stays up
  if (hasPending_) {
    if (centis(nowMs_) - centis(pendingStartMs_) >= kShortestCentis) commitPending();
  }
  pending_ = canvas.pixels();
  pendingStartMs_ = nowMs_;
  hasPending_ = true;
}

void GifRecorder::commitPending() {
  Rect rect{0, 0, width_, height_};
  if (!stored_.empty()) {
    rect = changed(stored_, pending_, width_, height_);
    if (rect.width == 0) return;  // back to the picture stored last, which simply stays up
  }
  Frame frame;
  frame.x = rect.x;
  frame.y = rect.y;
  frame.width = rect.width;
  frame.height = rect.height;
  frame.startMs = pendingStartMs_;
  frame.pixels.reserve(static_cast<std::size_t>(rect.width) *
                       static_cast<std::size_t>(rect.height));
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    for (int x = rect.x; x < rect.x + rect.width; ++x) {
      const std::uint32_t rgb =
          pending_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
      frame.pixels.push_back(rgb);
      ++uses_[rgb];
    }
  }
  frames_.push_back(std::move(frame));
  stored_ = pending_;
}

GifStats GifRecorder::write(std::FILE* out, const std::string& path, std::uint32_t holdMs) {
  if (hasPending_) {
    nowMs_ += holdMs;
    commitPending();
    hasPending_ = false;
  }
  if (frames_.empty())
    throw std::runtime_error("cannot write the GIF " + path + ": the run has no frames");
  const std::vector<std::uint32_t> palette = paletteOf(uses_, kept_);
  int mapSize = 2;
  while (mapSize < static_cast<int>(palette.size()))
    mapSize *= 2;
  std::vector<GifColorType> colors(static_cast<std::size_t>(mapSize), GifColorType{0, 0, 0});
  for (std::size_t i = 0; i < palette.size(); ++i) {
    colors[i] = GifColorType{static_cast<GifByteType>(channel(palette[i], 16)),
                             static_cast<GifByteType>(channel(palette[i], 8)),
                             static_cast<GifByteType>(channel(palette[i], 0))};
  }

  // Through giflib's output function: the caller's file stays the caller's to close.
  Sink sink{out, 0};
  int code = 0;
  GifFileType* file = EGifOpen(&sink, writeBytes, &code);
  if (file == nullptr) throw gifError(path, code);
  const auto fail = [&](int failure) {
    EGifCloseFile(file, nullptr);
    return gifError(path, failure);
  };
  EGifSetGifVersion(file, true);
  ColorMapObject* map = GifMakeMapObject(mapSize, colors.data());
  if (map == nullptr) throw fail(E_GIF_ERR_NOT_ENOUGH_MEM);
  const int screen = EGifPutScreenDesc(file, width_, height_, kColorBits, 0, map);
  GifFreeMapObject(map);
  if (screen == GIF_ERROR) throw fail(file->Error);

  // Loop for ever (the Netscape application extension, count 0).
  static const char kLoopApp[] = "NETSCAPE2.0";
  static const unsigned char kLoopForever[] = {1, 0, 0};
  if (EGifPutExtensionLeader(file, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
      EGifPutExtensionBlock(file, 11, kLoopApp) == GIF_ERROR ||
      EGifPutExtensionBlock(file, sizeof kLoopForever, kLoopForever) == GIF_ERROR ||
      EGifPutExtensionTrailer(file) == GIF_ERROR) {
    throw fail(file->Error);
  }

  Quantizer quantize(palette);
  std::vector<GifByteType> row;
  GifStats stats;
  for (std::size_t k = 0; k < frames_.size(); ++k) {
    const Frame& frame = frames_[k];
    const std::uint64_t endMs = k + 1 < frames_.size() ? frames_[k + 1].startMs : nowMs_;
    const std::uint64_t delay =
        std::clamp(centis(endMs) - centis(frame.startMs), kShortestCentis, kLongestCentis);
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = static_cast<int>(delay);
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const std::size_t length = EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) ==
            GIF_ERROR ||
        EGifPutImageDesc(file, frame.x, frame.y, frame.width, frame.height, false, nullptr) ==
            GIF_ERROR) {
      throw fail(file->Error);
    }
    row.resize(static_cast<std::size_t>(frame.width));
    for (int y = 0; y < frame.height; ++y) {
      for (int x = 0; x < frame.width; ++x) {
        row[static_cast<std::size_t>(x)] = quantize(
            frame.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width) +
                         static_cast<std::size_t>(x)]);
      }
      if (EGifPutLine(file, row.data(), frame.width) == GIF_ERROR) throw fail(file->Error);
    }
    ++stats.frames;
    stats.durationMs += static_cast<std::uint32_t>(delay * 10);
  }
  if (EGifCloseFile(file, &code) == GIF_ERROR) throw gifError(path, code);
  if (std::ferror(out) != 0) throw std::runtime_error("cannot write the GIF " + path);
  stats.bytes = sink.bytes;
  return stats;
}

}  // namespace sim
