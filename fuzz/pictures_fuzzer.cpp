// Fuzz target: the frame fuzzer's hostile host and run (frame_input.h), the last frame of each
// run of frames then painted as --shots and --gif paint it: the game's scene, the plugin's display
// list over it and the pointer. Whatever the plugin drew from the hostile records and metrics, the
// painter stays on its canvas and defined.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "frame_input.h"
#include "game/game.h"
#include "picture/canvas.h"
#include "picture/frame_picture.h"
#include "runner/scenario.h"
#include "sampfuncs/real_font.h"
#include "sampfuncs/trace_host.h"

namespace {

constexpr int kWidth = 320;  // pixels: small, for many frames a second
constexpr int kHeight = 240;

const sim::RealFont& font() {
  static const std::shared_ptr<const sim::RealFont> opened =
      sim::RealFont::open(sim::defaultFontFile(), sim::kRealFontPixels);
  return *opened;
}

// A frame in which the plugin drew nothing is the scene alone: not painted, for speed.
void paint() {
  if (sim::traceHost().drawn.empty()) return;
  static const sim::Canvas backdrop = [] {
    sim::Canvas canvas(kWidth, kHeight, 0);
    sim::paintBackdrop(canvas);
    return canvas;
  }();
  static sim::Canvas canvas(kWidth, kHeight, 0);
  sim::GameView view;
  view.backdrop = &backdrop;
  sim::paintFrameOver(canvas, sim::game(), sim::traceHost().drawn, font(), view);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::runFrameInput(data, size, paint);
  return 0;
}
