// The edit box functions in WebAssembly, where a function's address is its index in the
// module's function table: the SA-MP module is a stretch of new table slots, empty (a call into
// it traps, as int3 would) but for the two functions' slots at their offsets, which hold the
// game's functions. The plugin's call through base + offset reaches them unchanged. Needs the
// link option -sALLOW_TABLE_GROWTH.
#include <emscripten.h>

#include <cstdint>
#include <stdexcept>

#include "game/samp_stubs.h"

namespace sim {
namespace {

// Room for both functions' offsets, as the native module has.
constexpr std::uint32_t kModuleSlots = 0x82000;

// The first new slot, or -1 when the table cannot grow.
EM_JS(int, growModuleSlots,
      (std::uint32_t slots, std::uint32_t getTextOffset, std::uint32_t getText,
       std::uint32_t setTextOffset, std::uint32_t setText),
      {
        var base = wasmTable.length;
        try {
          wasmTable.grow(slots);
        } catch (e) {
          return -1;
        }
        wasmTable.set(base + getTextOffset, wasmTable.get(getText));
        wasmTable.set(base + setTextOffset, wasmTable.get(setText));
        return base;
      });

}  // namespace

std::uintptr_t placeSampModule(samp::EditBoxGetTextFn getText, samp::EditBoxSetTextFn setText) {
  const int base = growModuleSlots(kModuleSlots, samp::kEditBoxGetText,
                                   reinterpret_cast<std::uintptr_t>(getText), samp::kEditBoxSetText,
                                   reinterpret_cast<std::uintptr_t>(setText));
  if (base < 0) throw std::runtime_error("cannot map the SA-MP module: the function table is full");
  return static_cast<std::uintptr_t>(base);
}

}  // namespace sim
