// The main loop: waiting -> refused, or waiting -> started -> ready (or, without a font, started
// for good). Nothing is ever undone.
#include "core/main_loop.h"

#include "catalog/catalog.h"
#include "core/frame_hook.h"
#include "core/messages.h"
#include "core/plugin_state.h"
#include "host/plugin_handles.h"
#include "host/windows_api.h"
#include "input/key_state.h"
#include "settings/settings.h"

namespace {

constexpr int kWndProcPriority = 0;
constexpr std::uint32_t kPresentMethod = 17;  // IDirect3DDevice9::Present
constexpr std::uint32_t kFontFlags = 0;

// The host is up once the game object, the SA-MP client and the renderer all exist.
bool hostUp(SAMPFUNCS& sf) {
  if (GAME == nullptr) return false;
  SFSAMP* samp = sf.getSAMP();
  return samp != nullptr && samp->IsInitialized() && sf.getGame() != nullptr &&
         sf.getRender() != nullptr;
}

void start(SAMPFUNCS& sf) {
  sf.getGame()->registerWndProcCallback(kWndProcPriority, onWindowMessage);
  sf.getRender()->registerD3DCallback(kPresentMethod, onPresent);
  // The font is the player's, so the file is read first; its complaints follow the greeting,
  // whose web site is the build's, not the setting.
  loadSettings(pluginHandles.module);
  pluginHandles.font = sf.getRender()->CreateNewFont(settings.font, settings.fontSize, kFontFlags);
  sf.LogConsole(kGreeting);
  // Without a font nothing can be measured or drawn; asking again would not make one.
  if (pluginHandles.font == nullptr) sf.LogConsole(kNoFont);
  writeSettingsLines();
  pluginState.lifecycle.startTick = GetTickCount();
  pluginState.lifecycle.started = true;
}

// The catalogue reads the SA-MP client's input record; until it is there, preparing waits.
bool catalogSourcesUp(SAMPFUNCS& sf) {
  SFSAMP* samp = sf.getSAMP();
  return samp != nullptr && samp->getInput() != nullptr;
}

}  // namespace

bool pluginReady() {
  return pluginState.lifecycle.ready;
}

void pluginMainLoop() {
  SAMPFUNCS& sf = *pluginHandles.sampfuncs;
  if (pluginState.lifecycle.unsupported) return;
  if (!pluginState.lifecycle.started) {
    if (!hostUp(sf)) return;
    if (sf.getSFVersion() < kOldestSupportedVersion) {
      sf.LogConsole(kGreeting);
      sf.LogConsole(kRefusal);
      pluginState.lifecycle.unsupported = true;
      return;
    }
    start(sf);
    return;
  }
  // `ready`, not a zero start tick, marks the catalogue done: GetTickCount() may return 0.
  // Without a font (see start) the overlay is off for this load: nothing is ever prepared.
  if (pluginState.lifecycle.ready || pluginHandles.font == nullptr) return;
  // Elapsed time, modulo 2^32, so the delay holds across the tick counter's wrap.
  if (GetTickCount() - pluginState.lifecycle.startTick <= kPrepareDelayMs) return;
  if (!catalogSourcesUp(sf)) return;
  prepareCatalog();
  pluginState.lifecycle.startTick = 0;
  pluginState.lifecycle.ready = true;
}
