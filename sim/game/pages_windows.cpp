// Page-level memory on Windows: VirtualAlloc and VirtualProtect.
#include <windows.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "game/pages.h"
#include "game/windows_error.h"

namespace sim {
namespace {

// Provides read-write pages, their switch to executable code, and a byte at a demanded address.
// For the last, a page already writable in the executable's image is taken as it is; only
// otherwise is one allocated there. Failures are thrown with the text of GetLastError.
std::string systemError(const char* what) {
  return std::string(what) + ": " + windowsError(GetLastError());
}

std::uintptr_t pageSize() {
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  return info.dwPageSize;
}

// Writable memory of the executable's own image at `page`: where the runner reserves the game's
// page (sim/runner/game_page_windows.cpp).
bool executableProvides(std::uintptr_t page) {
  MEMORY_BASIC_INFORMATION there{};
  if (VirtualQuery(reinterpret_cast<void*>(page), &there, sizeof there) == 0) return false;
  constexpr DWORD kWritable = PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READWRITE;
  // An AllocationBase equal to the executable's module handle ties the page to its image, so
  // writable memory that something else allocated at the address is not accepted.
  return there.State == MEM_COMMIT && (there.Protect & kWritable) != 0 &&
         there.AllocationBase == GetModuleHandleW(nullptr);
}

}  // namespace

unsigned char* allocatePages(std::size_t size, const char* what) {
  void* region = VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (region == nullptr) throw std::runtime_error(systemError(what));
  return static_cast<unsigned char*>(region);
}

void makeExecutable(unsigned char* pages, std::size_t size, const char* what) {
  DWORD previous = 0;
  if (VirtualProtect(pages, size, PAGE_EXECUTE_READ, &previous) == 0) {
    throw std::runtime_error(systemError(what));
  }
  // Keeps the processor from running stale instructions cached for these addresses.
  FlushInstructionCache(GetCurrentProcess(), pages, size);
}

volatile std::uint8_t* mapByteAt(std::uintptr_t address) {
  const std::uintptr_t page = address & ~(pageSize() - 1);
  auto* const at = reinterpret_cast<volatile std::uint8_t*>(address);
  if (executableProvides(page)) return at;
  void* want = reinterpret_cast<void*>(page);
  void* got = VirtualAlloc(want, pageSize(), MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  // A reservation is rounded down to the allocation granularity, so the base may lie below the
  // page: with 64 KiB, asking for 0x401000 gives 0x400000, and the page is still inside.
  if (got != nullptr && reinterpret_cast<std::uintptr_t>(got) <= page) return at;
  std::string reason = got == nullptr ? windowsError(GetLastError()) : "the address is taken";
  if (got != nullptr) VirtualFree(got, 0, MEM_RELEASE);
  char name[32];
  std::snprintf(name, sizeof name, "0x%lX", static_cast<unsigned long>(page));
  throw std::runtime_error(std::string("cannot map the game page at ") + name + ": " + reason +
                           " (the executable's image should reserve it)");
}

}  // namespace sim
