// The SA-MP module's edit box functions as jump stubs into the game, and the game's page.
#include "game/samp_module.h"

#include <cstring>

#include "game/front_end.h"
#include "game/game.h"
#include "game/pages.h"
#include "host/samp_memory.h"

namespace sim {
namespace {

// Room for both functions' offsets and a stub behind the higher one.
constexpr std::size_t kModuleSize = 0x82000;
constexpr unsigned char kTrap = 0xCC;  // int3: a stray call into the module stops at once

// The stubs' targets, in the edit box's own calling convention (thiscall on 32-bit Windows).
__extension__ const char* EDITBOX_CALL editBoxGetText(void* editBox) {
  frontEndGetText(editBox);
  if (game().nulls.inputText) return nullptr;
  return static_cast<EditBox*>(editBox)->text.c_str();
}

__extension__ void EDITBOX_CALL editBoxSetText(void* editBox, const char* text, int /*flag*/) {
  static_cast<EditBox*>(editBox)->text = text;
  frontEndSetText(editBox, text);
}

// A jump to `target`, in the machine's own code. The scratch register carries the target, so the
// arguments (and `this` in ecx on 32-bit Windows) reach it untouched.
void writeJump(unsigned char* at, const void* target) {
  const auto address = reinterpret_cast<std::uintptr_t>(target);
#if defined(__x86_64__)
  at[0] = 0x48;  // movabs rax, imm64
  at[1] = 0xB8;
  std::memcpy(at + 2, &address, sizeof address);
  at[10] = 0xFF;  // jmp rax
  at[11] = 0xE0;
#elif defined(__i386__)
  at[0] = 0xB8;  // mov eax, imm32
  std::memcpy(at + 1, &address, sizeof address);
  at[5] = 0xFF;  // jmp eax
  at[6] = 0xE0;
#else
#error "the simulated SA-MP module needs jump stubs for this machine"
#endif
}

std::uintptr_t buildSampModule() {
  unsigned char* module = allocatePages(kModuleSize, "cannot map the SA-MP module");
  std::memset(module, kTrap, kModuleSize);
  const samp::EditBoxGetTextFn getText = &editBoxGetText;
  const samp::EditBoxSetTextFn setText = &editBoxSetText;
  writeJump(module + samp::kEditBoxGetText, reinterpret_cast<const void*>(getText));
  writeJump(module + samp::kEditBoxSetText, reinterpret_cast<const void*>(setText));
  makeExecutable(module, kModuleSize, "cannot make the SA-MP module executable");
  return reinterpret_cast<std::uintptr_t>(module);
}

}  // namespace

std::uintptr_t sampModuleBase() {
  static const std::uintptr_t base = buildSampModule();
  return base;
}

volatile std::uint8_t* mapGameByte() {
  static volatile std::uint8_t* gameByte = nullptr;
  if (gameByte == nullptr) gameByte = mapByteAt(samp::kGameByteAddress);
  return gameByte;
}

void setGameByte(std::uint8_t value) {
  *mapGameByte() = value;
}

}  // namespace sim
