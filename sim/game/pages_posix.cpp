// Page-level memory on POSIX hosts: mmap and mprotect.
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "game/pages.h"

namespace sim {
namespace {

// Takes zeroed private pages from the kernel, either anywhere, to be filled and then turned into
// code, or at one demanded address. Failed calls become std::runtime_error carrying the text of
// errno.
std::string systemError(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

}  // namespace

unsigned char* allocatePages(std::size_t size, const char* what) {
  void* region = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (region == MAP_FAILED) throw std::runtime_error(systemError(what));
  return static_cast<unsigned char*>(region);
}

void makeExecutable(unsigned char* pages, std::size_t size, const char* what) {
  // Write access goes away here, so the code must be in place before the call.
  if (mprotect(pages, size, PROT_READ | PROT_EXEC) != 0) {
    throw std::runtime_error(systemError(what));
  }
}

volatile std::uint8_t* mapByteAt(std::uintptr_t address) {
  const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t page = address & ~(pageSize - 1);
  void* want = reinterpret_cast<void*>(page);
  // Without MAP_FIXED the address is a hint: an existing mapping is not replaced, and the page may
  // land elsewhere, which the comparison below treats as failure.
  void* got = mmap(want, pageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (got != want) {
    const std::string reason = got == MAP_FAILED ? std::strerror(errno) : "the address is taken";
    if (got != MAP_FAILED) munmap(got, pageSize);
    char name[32];
    std::snprintf(name, sizeof name, "0x%lX", static_cast<unsigned long>(page));
    throw std::runtime_error(std::string("cannot map the game page at ") + name + ": " + reason);
  }
  // For 0x401234 with 4096-byte pages, 0x234 is added back.
  return static_cast<volatile std::uint8_t*>(got) + (address - page);
}

}  // namespace sim
