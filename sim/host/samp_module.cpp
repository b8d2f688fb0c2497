// Executable stubs for the edit box functions, and the game page, on POSIX hosts.
#include "host/samp_module.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include "core/samp_memory.h"
#include "host/host.h"

namespace sim {
namespace {

const char* EDITBOX_CALL editBoxGetText(void* editBox) {
  return static_cast<EditBox*>(editBox)->text.c_str();
}

void EDITBOX_CALL editBoxSetText(void* editBox, const char* text, int /*flag*/) {
  static_cast<EditBox*>(editBox)->text = text;
  host().trace.emit(std::move(TraceLine(host().frame, "SetInputText").text("text", text)));
}

// Room for both functions' offsets and a stub behind the higher one.
constexpr std::size_t kModuleSize = 0x82000;
constexpr unsigned char kTrap = 0xCC;  // int3: a stray call into the module stops at once

// A jump to `target`, in the machine's own code.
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

std::string systemError(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

}  // namespace

std::uintptr_t mapSampModule() {
  static std::uintptr_t base = 0;
  if (base != 0) return base;
  void* region =
      mmap(nullptr, kModuleSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (region == MAP_FAILED) throw std::runtime_error(systemError("cannot map the SA-MP module"));
  auto* bytes = static_cast<unsigned char*>(region);
  std::memset(bytes, kTrap, kModuleSize);
  writeJump(bytes + samp::kEditBoxGetText, reinterpret_cast<const void*>(&editBoxGetText));
  writeJump(bytes + samp::kEditBoxSetText, reinterpret_cast<const void*>(&editBoxSetText));
  if (mprotect(region, kModuleSize, PROT_READ | PROT_EXEC) != 0) {
    throw std::runtime_error(systemError("cannot make the SA-MP module executable"));
  }
  base = reinterpret_cast<std::uintptr_t>(region);
  return base;
}

volatile std::uint8_t* mapGameByte() {
  static volatile std::uint8_t* gameByte = nullptr;
  if (gameByte != nullptr) return gameByte;
  const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t page = samp::kGameByteAddress & ~(pageSize - 1);
  void* want = reinterpret_cast<void*>(page);
  void* got = mmap(want, pageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (got != want) {
    const std::string reason = got == MAP_FAILED ? std::strerror(errno) : "the address is taken";
    if (got != MAP_FAILED) munmap(got, pageSize);
    char address[32];
    std::snprintf(address, sizeof address, "0x%lX", static_cast<unsigned long>(page));
    throw std::runtime_error(std::string("cannot map the game page at ") + address + ": " + reason);
  }
  gameByte = static_cast<volatile std::uint8_t*>(got) + (samp::kGameByteAddress - page);
  return gameByte;
}

}  // namespace sim
