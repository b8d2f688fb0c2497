// The edit box functions as jump stubs, in the machine's own code, in pages of their own.
#include <cstring>

#include "game/pages.h"
#include "game/samp_stubs.h"

namespace sim {
namespace {

// Room for both functions' offsets and a stub behind the higher one.
constexpr std::size_t kModuleSize = 0x82000;
constexpr unsigned char kTrap = 0xCC;  // int3: a stray call into the module stops at once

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

}  // namespace

std::uintptr_t placeSampModule(samp::EditBoxGetTextFn getText, samp::EditBoxSetTextFn setText) {
  unsigned char* module = allocatePages(kModuleSize, "cannot map the SA-MP module");
  std::memset(module, kTrap, kModuleSize);
  writeJump(module + samp::kEditBoxGetText, reinterpret_cast<const void*>(getText));
  writeJump(module + samp::kEditBoxSetText, reinterpret_cast<const void*>(setText));
  makeExecutable(module, kModuleSize, "cannot make the SA-MP module executable");
  return reinterpret_cast<std::uintptr_t>(module);
}

}  // namespace sim
