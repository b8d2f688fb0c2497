// The SA-MP module's edit box functions (samp_stubs.h places them), the game's page and its
// screen size.
#include "game/samp_module.h"

#include "game/game.h"
#include "game/host_calls.h"
#include "game/pages.h"
#include "game/samp_stubs.h"
#include "host/samp_memory.h"

namespace sim {

const HostCallRow kEditBoxGetText{"editBoxGetText", CallKind::Query};
const HostCallRow kEditBoxSetText{
    "editBoxSetText", CallKind::Ordered, "SetInputText", {{"text", Arg::Text}}};

namespace {

// The stubs' targets, in the edit box's own calling convention (thiscall on 32-bit Windows).
__extension__ const char* EDITBOX_CALL editBoxGetText(void* editBox) {
  record(kEditBoxGetText, editBox);
  if (game().nulls.inputText) return nullptr;
  return static_cast<EditBox*>(editBox)->text.c_str();
}

__extension__ void EDITBOX_CALL editBoxSetText(void* editBox, const char* text, int /*flag*/) {
  static_cast<EditBox*>(editBox)->text = text;
  recordText(kEditBoxSetText, editBox, text);
}

}  // namespace

std::uintptr_t sampModuleBase() {
  static const std::uintptr_t base = placeSampModule(&editBoxGetText, &editBoxSetText);
  return base;
}

volatile std::uint8_t* mapGameByte() {
  static volatile std::uint8_t* gameByte = nullptr;
  if (gameByte == nullptr) gameByte = mapByteAt(samp::kKeyInputGateAddress);
  return gameByte;
}

void setGameByte(std::uint8_t value) {
  *mapGameByte() = value;
}

namespace {

// Both on one page, mapped once.
static_assert(samp::kScreenHeightAddress / 4096 == samp::kScreenWidthAddress / 4096);

volatile std::int32_t* screenSizeAt(std::uintptr_t address) {
  static volatile std::uint8_t* page = nullptr;
  if (page == nullptr) page = mapByteAt(samp::kScreenWidthAddress);
  return reinterpret_cast<volatile std::int32_t*>(page + (address - samp::kScreenWidthAddress));
}

}  // namespace

void mapScreenSize() {
  screenSizeAt(samp::kScreenWidthAddress);
}

void setScreenSize(std::int32_t width, std::int32_t height) {
  *screenSizeAt(samp::kScreenWidthAddress) = width;
  *screenSizeAt(samp::kScreenHeightAddress) = height;
}

}  // namespace sim
