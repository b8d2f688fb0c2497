// Executable stubs for the edit box functions, and the game page.
#include "sampfuncs/samp_module.h"

#include "host/samp_memory.h"
#include "sampfuncs/host.h"
#include "sampfuncs/module_stubs.h"
#include "sampfuncs/pages.h"

namespace sim {
namespace {

// The stubs' targets, in the edit box's own calling convention (thiscall on 32-bit Windows).
__extension__ const char* EDITBOX_CALL editBoxGetText(void* editBox) {
  if (host().nulls.inputText) return nullptr;
  return static_cast<EditBox*>(editBox)->text.c_str();
}

__extension__ void EDITBOX_CALL editBoxSetText(void* editBox, const char* text, int /*flag*/) {
  static_cast<EditBox*>(editBox)->text = text;
  if (host().trace.count("SetInputText"))
    host().trace.write(std::move(TraceLine(host().frame, "SetInputText").text("text", text)));
}

}  // namespace

std::uintptr_t mapSampModule() {
  static const std::uintptr_t base = buildSampModule(&editBoxGetText, &editBoxSetText);
  return base;
}

volatile std::uint8_t* mapGameByte() {
  static volatile std::uint8_t* gameByte = nullptr;
  if (gameByte == nullptr) gameByte = mapByteAt(samp::kGameByteAddress);
  return gameByte;
}

}  // namespace sim
