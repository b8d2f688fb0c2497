// The trace: one JSON object per line for every host call that has an effect, in call order.
// The host's API writes it; the runner points it at a file and reads back the call counts.
// kTraceShapes lists every line it can hold, field by field.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "game/sim_api.h"

namespace sim {

class TraceWriter;

// Builds one trace line, field by field, writing each field's bytes in place: in the writer's one
// reused buffer (TraceWriter::line), or in a text of its own. `write` or `emit` hands it to the
// writer.
class SIM_API TraceLine {
 public:
  TraceLine(std::int64_t frame, std::string_view call);
  // Built where it is written; never copied or moved, so that `text_` stays its own.
  TraceLine(const TraceLine&) = delete;
  TraceLine& operator=(const TraceLine&) = delete;
  ~TraceLine() = default;

  TraceLine& integer(std::string_view key, std::int64_t value);
  TraceLine& number(std::string_view key, float value);
  TraceLine& boolean(std::string_view key, bool value);
  TraceLine& text(std::string_view key, std::string_view bytes);
  TraceLine& color(std::string_view key, std::uint32_t argb);
  TraceLine& integers(std::string_view key, const std::vector<int>& values);
  std::string_view call() const { return call_; }

 private:
  friend class TraceWriter;
  TraceLine(std::string& storage, std::int64_t frame, std::string_view call);
  void start(std::int64_t frame);
  // Room for `bytes` more after the line so far, and where they go; done() takes the new end.
  char* room(std::size_t bytes);
  void done(const char* end);
  char* key(std::string_view key, std::size_t valueBytes);

  std::string_view call_;
  std::string own_;         // the storage, unless the line is built in a writer's
  std::string* storage_;    // own_ or that: bytes past length_ are only room
  std::size_t length_ = 0;  // the line's bytes so far
};

// Counts every call; writes lines only while a stream is attached. Callers that can, ask
// count() first and build the line only when it is wanted: without a stream no text is made.
class SIM_API TraceWriter {
 public:
  using Counts = std::map<std::string, long, std::less<>>;

  TraceWriter() = default;
  // Moved, the counts keep their nodes and so the addresses seen_ holds; never copied.
  TraceWriter(TraceWriter&& other) noexcept { *this = std::move(other); }
  TraceWriter& operator=(TraceWriter&& other) noexcept;
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;
  ~TraceWriter() = default;

  void attach(std::ostream* out) { out_ = out; }
  // Counts one call, named by a string literal (its address is kept); true when a stream wants
  // its line, which then goes to write(). Inline: every host call that has an effect counts.
  bool count(const char* literal) {
    const Seen& slot = seen_[slotOf(literal)];
    if (slot.name != literal) return countFirst(literal);
    ++*slot.count;
    return out_ != nullptr;
  }
  // A line built in this writer's one reused buffer: one such line at a time, written before
  // the next is begun.
  TraceLine line(std::int64_t frame, std::string_view call) { return {storage_, frame, call}; }
  void write(TraceLine&& line);
  // count() and write() in one, for a line already built.
  void emit(TraceLine&& line);
  void clearCounts();
  const Counts& counts() const { return counts_; }

 private:
  // The host names its calls with literals: a name seen before is found by its address in one
  // step, with no text compared (the fuzzers' frames make thousands of calls).
  struct Seen {
    const char* name;
    long* count;
  };
  static constexpr unsigned kSeenBits = 6;
  static std::size_t slotOf(const char* name) {
    constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15U;  // Fibonacci hashing of the address
    const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(name));
    return static_cast<std::size_t>((address * kGolden) >> (64U - kSeenBits));
  }
  // count() for a name not in its own slot: found further on, or taken in.
  bool countFirst(const char* literal);
  long& countOf(std::string_view call);

  std::ostream* out_ = nullptr;
  Counts counts_;
  Seen seen_[std::size_t{1} << kSeenBits] = {};
  std::string storage_;  // the lines' bytes, each line written over the last
};

// A line the trace can hold: its call, and the fields after "frame" and "call" in the order they
// are written, separated by spaces.
struct TraceShape {
  std::string_view call;
  std::string_view fields;
};

// Every line the trace can hold. The host's calls write them (trace_recorder.cpp), the runner's
// probe (KeysDown) and the live window (WindowMessage); the scenario tests hold every line they
// see to this list, and docs/trace.md's table of calls is checked against it.
inline constexpr TraceShape kTraceShapes[] = {
    {"initPlugin", ""},
    {"LogConsole", "text"},
    {"registerWndProcCallback", "priority"},
    {"registerD3DCallback", "method"},
    {"CreateNewFont", "name size flags"},
    {"DrawBorderedBox", "x y w h fill border borderColor"},
    {"DrawBox", "x y w h color"},
    {"DrawLine", "x1 y1 x2 y2 width color"},
    {"Print", "text color x y a b"},
    {"PrintShadow", "text color x y a b"},
    {"SetInputText", "text"},
    {"KeysDown", "keys"},
    {"WindowMessage", "msg wParam lParam"},
};

// JSON text of a byte string: bytes 0x00-0x1F, '"', '\' and 0x7F-0xFF as \u00XX.
SIM_API std::string jsonBytes(std::string_view bytes);
// The shortest text that reads back to the same float.
SIM_API std::string jsonNumber(float value);

}  // namespace sim
