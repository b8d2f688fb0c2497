// Edit box stubs of the null host's SA-MP module, on POSIX.
#include "null_host/samp_module.h"

#include <sys/mman.h>

#include <cstring>
#include <stdexcept>

#include "core/samp_memory.h"
#include "null_host/null_host.h"

namespace nullhost {
namespace {

const char* EDITBOX_CALL editBoxGetText(void* editBox) {
  if (host.tap != nullptr) {
    HostCall c;
    c.op = HostOp::EditBoxGetText;
    c.self = editBox;
    record(c);
  }
  return static_cast<EditBox*>(editBox)->text.c_str();
}

void EDITBOX_CALL editBoxSetText(void* editBox, const char* text, int /*flag*/) {
  static_cast<EditBox*>(editBox)->text = text;
  if (host.tap != nullptr) {
    HostCall c;
    c.op = HostOp::EditBoxSetText;
    c.self = editBox;
    record(c, text);
  }
}

constexpr std::size_t kModuleSize = 0x82000;  // both offsets and a stub behind the higher one
constexpr unsigned char kTrap = 0xCC;         // int3: a stray call into the module stops at once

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
#error "the null host's SA-MP module needs jump stubs for this machine"
#endif
}

}  // namespace

std::uintptr_t mapSampModule() {
  static std::uintptr_t base = 0;
  if (base != 0) return base;
  void* region =
      mmap(nullptr, kModuleSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (region == MAP_FAILED) throw std::runtime_error("cannot map the null SA-MP module");
  auto* bytes = static_cast<unsigned char*>(region);
  std::memset(bytes, kTrap, kModuleSize);
  writeJump(bytes + samp::kEditBoxGetText, reinterpret_cast<const void*>(&editBoxGetText));
  writeJump(bytes + samp::kEditBoxSetText, reinterpret_cast<const void*>(&editBoxSetText));
  if (mprotect(region, kModuleSize, PROT_READ | PROT_EXEC) != 0) {
    throw std::runtime_error("cannot make the null SA-MP module executable");
  }
  base = reinterpret_cast<std::uintptr_t>(region);
  return base;
}

}  // namespace nullhost
