// The seam between the one definition of the host's classes (game/sampfuncs_api.cpp, on the game)
// and what a front end adds: each call, with its arguments, handed to the recorder the front end
// installs (the trace writer in sim/sampfuncs, the benchmarks' tap), and the font's measures.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/sim_api.h"

namespace sim {

// Where a call is made and what its order means.
enum class CallKind : std::uint8_t {
  Start,    // the start and the main loop: outside a frame
  Query,    // answers from state that no call of a frame changes
  Ordered,  // drawing, measuring a text, setting the edit box: its place in the frame counts
};

// Which argument of the call a trace field holds.
enum class Arg : std::uint8_t {
  Int0,
  Int1,
  Int2,
  Int3,
  Int4,
  Unsigned0,  // the int read back as the unsigned value it was handed
  Unsigned1,
  Color0,
  Color1,
  Text,
  X,
  Y,
  A,
  B,
};

struct TraceField {
  std::string_view key;
  Arg arg;
};

// One host call: its name, its kind and, when it has an effect, its trace line (the call the
// line names and its fields in order; docs/trace.md). Its address is the call's identity.
struct HostCallRow {
  const char* name;
  CallKind kind;
  const char* traceCall = nullptr;  // null: no trace line
  TraceField fields[7] = {};        // ended by the first with no key
};

// One call as made: which, on what, and its arguments in argument order.
struct HostCall {
  const HostCallRow* row = nullptr;
  const void* self = nullptr;  // the object called; for the edit box, the edit box
  std::string_view text;       // the text argument: name, line, printed or measured text
  std::int32_t ints[5] = {};   // boxes and lines; isKeyPressed's key; priority, method; size, flags
  std::uint32_t colors[2] = {};
  float x = 0.0F;
  float y = 0.0F;
  bool a = false;  // Print's flags; DrawLength's colour-tag flag
  bool b = false;
};

// What a front end installs. Each part may be null: no recording, the game's metric font.
struct HostRecorder {
  void (*record)(const HostCall& call) = nullptr;  // every call, before it answers
  float (*lineHeight)() = nullptr;
  float (*textLength)(const std::string& text, bool colorTagged) = nullptr;
};

// A plain global, so that a call with no recorder costs a load and a branch.
SIM_API extern HostRecorder hostRecorder;

// The calls a front end or the benchmarks' direct frame names; the others are only rows.
SIM_API extern const HostCallRow kGetGame;
SIM_API extern const HostCallRow kLogConsole;
SIM_API extern const HostCallRow kCreateNewFont;
SIM_API extern const HostCallRow kGetCursorPos;
SIM_API extern const HostCallRow kIsKeyPressed;
SIM_API extern const HostCallRow kGetInput;
SIM_API extern const HostCallRow kDrawHeight;
SIM_API extern const HostCallRow kDrawLength;
SIM_API extern const HostCallRow kPrint;
SIM_API extern const HostCallRow kPrintShadow;
SIM_API extern const HostCallRow kDrawBox;
SIM_API extern const HostCallRow kDrawBorderedBox;
SIM_API extern const HostCallRow kDrawLine;
SIM_API extern const HostCallRow kEditBoxGetText;
SIM_API extern const HostCallRow kEditBoxSetText;

// Hands a call to the recorder, when one is installed.
inline void record(const HostCallRow& row, const void* self) {
  if (hostRecorder.record == nullptr) return;
  HostCall call;
  call.row = &row;
  call.self = self;
  hostRecorder.record(call);
}

// The same for a call whose one argument is a text.
inline void recordText(const HostCallRow& row, const void* self, std::string_view text) {
  if (hostRecorder.record == nullptr) return;
  HostCall call;
  call.row = &row;
  call.self = self;
  call.text = text;
  hostRecorder.record(call);
}

}  // namespace sim
