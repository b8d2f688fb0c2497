// The main loop: waiting -> refused, or waiting -> started -> ready. Nothing is ever undone.
#include "core/main_loop.h"

#include "catalog/catalog.h"
#include "core/frame_hook.h"
#include "core/messages.h"
#include "core/plugin_state.h"
#include "core/windows_api.h"
#include "input/key_state.h"

namespace {

constexpr int kWndProcPriority = 0;
constexpr std::uint32_t kPresentMethod = 17;  // IDirect3DDevice9::Present
constexpr char kFontName[] = "Small Fonts";
constexpr int kFontSize = 8;
constexpr std::uint32_t kFontFlags = 0;

void start(SAMPFUNCS& sf) {
  sf.getGame()->registerWndProcCallback(kWndProcPriority, onWindowMessage);
  sf.getRender()->registerD3DCallback(kPresentMethod, onPresent);
  pluginState.font = sf.getRender()->CreateNewFont(kFontName, kFontSize, kFontFlags);
  sf.LogConsole(kGreeting);
  pluginState.startTick = GetTickCount();
  pluginState.started = true;
}

}  // namespace

void pluginMainLoop() {
  SAMPFUNCS& sf = *pluginState.sampfuncs;
  if (pluginState.unsupported) return;
  if (!pluginState.started) {
    if (GAME == nullptr || !sf.getSAMP()->IsInitialized()) return;
    if (sf.getSFVersion() < kOldestSupportedVersion) {
      sf.LogConsole(kGreeting);
      sf.LogConsole(kRefusal);
      pluginState.unsupported = true;
      return;
    }
    start(sf);
    return;
  }
  // `ready`, not a zero start tick, marks the catalogue done: GetTickCount() may return 0.
  if (pluginState.ready) return;
  // Elapsed time, modulo 2^32, so the delay holds across the tick counter's wrap.
  if (GetTickCount() - pluginState.startTick <= kPrepareDelayMs) return;
  prepareCatalog();
  pluginState.startTick = 0;
  pluginState.ready = true;
}
