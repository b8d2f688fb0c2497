// Page-level memory in WebAssembly. The module's linear memory is one block: the web build links
// its static data above kGameImageEnd (-sGLOBAL_BASE), so that the addresses below it, where the
// game's image lies in the game process, hold nothing of the module's and are the simulated
// game's own. Code cannot live in linear memory: the SA-MP module's functions are table slots
// (samp_stubs_wasm.cpp).
#include <emscripten/stack.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "game/pages.h"

#ifndef QUORVEL_GAME_IMAGE_END
#error "the web build names the end of the game's image (QUORVEL_GAME_IMAGE_END, -sGLOBAL_BASE)"
#endif

namespace sim {
namespace {

constexpr std::uintptr_t kGameImageStart = 0x400000;  // the game executable's image base
constexpr std::uintptr_t kGameImageEnd = QUORVEL_GAME_IMAGE_END;

}  // namespace

unsigned char* allocatePages(std::size_t size, const char* what) {
  void* region = std::calloc(size, 1);
  if (region == nullptr) throw std::runtime_error(std::string(what) + ": out of memory");
  return static_cast<unsigned char*>(region);
}

void makeExecutable(unsigned char* /*pages*/, std::size_t /*size*/, const char* what) {
  throw std::runtime_error(std::string(what) + ": WebAssembly runs no code from memory");
}

volatile std::uint8_t* mapByteAt(std::uintptr_t address) {
  if (address < kGameImageStart || address >= kGameImageEnd) {
    char name[32];
    std::snprintf(name, sizeof name, "0x%lX", static_cast<unsigned long>(address));
    throw std::runtime_error(std::string("cannot map the game page at ") + name +
                             ": outside the game's image in the module's memory");
  }
  // The stack is the one part of the module that a link could place below its data.
  if (emscripten_stack_get_end() < kGameImageEnd)
    throw std::runtime_error(
        "cannot map the game page: the module's stack lies in the game's image");
  // The linear memory at `address` itself: the plugin reads the byte there.
  return reinterpret_cast<volatile std::uint8_t*>(address);
}

}  // namespace sim
