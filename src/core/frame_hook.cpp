// onPresent: panel, key-table reset, key-table update, in that order on every frame. A host object
// that is missing this frame skips what needs it; the key table is kept up to date regardless.
#include "core/frame_hook.h"

#include "core/main_loop.h"
#include "core/plugin_state.h"
#include "host/plugin_handles.h"
#include "host/samp_memory.h"
#include "input/key_state.h"
#include "panels/command_panel.h"
#include "panels/recall_panel.h"
#include "settings/settings.h"

namespace {

// The objects both panels draw with, besides the input record and its text. The dialog is not
// one of them: only the key table's reset reads it.
bool panelObjectsUp(SAMPFUNCS& sf, SFSAMP* samp) {
  return sf.getRender() != nullptr && samp->getChat() != nullptr;
}

void drawPanel(SAMPFUNCS& sf) {
  SFGame* game = sf.getGame();
  if (game == nullptr || game->isGTAMenuActive()) return;
  SFSAMP* samp = sf.getSAMP();
  if (samp == nullptr) return;
  const stInputInfo* input = samp->getInput();
  if (input == nullptr || !samp::inputOpen(input) || !panelObjectsUp(sf, samp)) return;
  const std::string* text = getInputText();
  if (text == nullptr) return;
  if (!text->empty() && text->front() == '/') {
    if (settings.commandPanel)
      drawCommandPanel(*text, pluginState.sampRows, pluginState.credits, pluginState.matches);
  } else if (settings.recallPanel) {
    drawRecallPanel(*text, pluginState.recallLines, pluginState.credits);
  }
}

// Only a menu or a dialog known to be open resets the table: a missing object tells nothing.
bool keyInputBlocked(SAMPFUNCS& sf) {
  SFGame* game = sf.getGame();
  if (game != nullptr && game->isGTAMenuActive()) return true;
  SFSAMP* samp = sf.getSAMP();
  if (samp == nullptr) return false;
  const stDialogInfo* dialog = samp->getDialog();
  return dialog != nullptr && samp::dialogOpen(dialog);
}

}  // namespace

const std::string* getInputText() {
  // A kept buffer: a line of up to its 128 bytes is copied without allocating, frame after frame.
  static std::string text;
  SFSAMP* samp = pluginHandles.sampfuncs->getSAMP();
  if (samp == nullptr) return nullptr;
  const stInputInfo* input = samp->getInput();
  if (input == nullptr) return nullptr;
  void* editBox = samp::editBox(input);
  if (editBox == nullptr) return nullptr;
  const char* hostText = samp::editBoxGetText(samp->getSAMPAddr(), editBox);
  if (hostText == nullptr) return nullptr;
  text.assign(hostText);
  return &text;
}

bool onPresent(const void* /*sourceRect*/, const void* /*destRect*/, HostWindow /*windowOverride*/,
               const void* /*dirtyRegion*/) {
  SAMPFUNCS& sf = *pluginHandles.sampfuncs;
  if (pluginReady()) drawPanel(sf);
  if (keyInputBlocked(sf)) resetKeyStates();
  updateKeyStates();
  return true;
}
