// onPresent: panel, key-table reset, key-table update, in that order on every frame.
#include "core/frame_hook.h"

#include "core/main_loop.h"
#include "host/host_handles.h"
#include "host/samp_memory.h"
#include "input/key_state.h"
#include "panels/command_panel.h"
#include "panels/recall_panel.h"
#include "settings/settings.h"

const std::string& getInputText() {
  // A kept buffer: a line of up to its 128 bytes is copied without allocating, frame after frame.
  static std::string text;
  SFSAMP* samp = hostHandles.sampfuncs->getSAMP();
  // The input record first, then the module's address, whatever order a compiler evaluates a
  // call's arguments in: the host sees the same calls from every build.
  void* editBox = samp::editBox(samp->getInput());
  text.assign(samp::editBoxGetText(samp->getSAMPAddr(), editBox));
  return text;
}

bool onPresent(const void* /*sourceRect*/, const void* /*destRect*/, HostWindow /*windowOverride*/,
               const void* /*dirtyRegion*/) {
  SAMPFUNCS& sf = *hostHandles.sampfuncs;
  if (pluginReady() && !sf.getGame()->isGTAMenuActive() &&
      samp::inputOpen(sf.getSAMP()->getInput())) {
    const std::string& text = getInputText();
    if (!text.empty() && text.front() == '/') {
      if (settings.commandPanel) drawCommandPanel(text);
    } else if (settings.recallPanel) {
      drawRecallPanel(text);
    }
  }
  if (sf.getGame()->isGTAMenuActive() || samp::dialogOpen(sf.getSAMP()->getDialog())) {
    resetKeyStates();
  }
  updateKeyStates();
  return true;
}
