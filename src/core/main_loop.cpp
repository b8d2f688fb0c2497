// The main loop: waiting -> refused, or waiting -> started -> ready. Nothing is ever undone.
#include "core/main_loop.h"

#include "catalog/catalog.h"
#include "core/frame_hook.h"
#include "core/lifecycle.h"
#include "core/messages.h"
#include "host/host_handles.h"
#include "host/windows_api.h"
#include "input/key_state.h"
#include "settings/settings.h"

Lifecycle lifecycle{};

namespace {

constexpr int kWndProcPriority = 0;
constexpr std::uint32_t kPresentMethod = 17;  // IDirect3DDevice9::Present
constexpr char kFontName[] = "Small Fonts";
constexpr int kFontSize = 8;
constexpr std::uint32_t kFontFlags = 0;

void start(SAMPFUNCS& sf) {
  sf.getGame()->registerWndProcCallback(kWndProcPriority, onWindowMessage);
  sf.getRender()->registerD3DCallback(kPresentMethod, onPresent);
  hostHandles.font = sf.getRender()->CreateNewFont(kFontName, kFontSize, kFontFlags);
  sf.LogConsole(kGreeting);
  // After the greeting, so that a complaint about the file follows it; the greeting's web site
  // is the build's, not the setting.
  loadSettings(hostHandles.module);
  lifecycle.startTick = GetTickCount();
  lifecycle.started = true;
}

}  // namespace

bool pluginReady() {
  return lifecycle.ready;
}

void pluginMainLoop() {
  SAMPFUNCS& sf = *hostHandles.sampfuncs;
  if (lifecycle.unsupported) return;
  if (!lifecycle.started) {
    if (GAME == nullptr || !sf.getSAMP()->IsInitialized()) return;
    if (sf.getSFVersion() < kOldestSupportedVersion) {
      sf.LogConsole(kGreeting);
      sf.LogConsole(kRefusal);
      lifecycle.unsupported = true;
      return;
    }
    start(sf);
    return;
  }
  // `ready`, not a zero start tick, marks the catalogue done: GetTickCount() may return 0.
  if (lifecycle.ready) return;
  // Elapsed time, modulo 2^32, so the delay holds across the tick counter's wrap.
  if (GetTickCount() - lifecycle.startTick <= kPrepareDelayMs) return;
  prepareCatalog();
  lifecycle.startTick = 0;
  lifecycle.ready = true;
}
