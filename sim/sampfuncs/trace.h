// The trace: one JSON object per line for every host call that has an effect, in call order.
// The host's API writes it; the runner points it at a file and reads back the call counts.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "game/sim_api.h"

namespace sim {

// Builds one trace line; `emit` hands it to the writer.
class SIM_API TraceLine {
 public:
  TraceLine(std::int64_t frame, std::string_view call);
  TraceLine& integer(std::string_view key, std::int64_t value);
  TraceLine& number(std::string_view key, float value);
  TraceLine& boolean(std::string_view key, bool value);
  TraceLine& text(std::string_view key, std::string_view bytes);
  TraceLine& color(std::string_view key, std::uint32_t argb);
  TraceLine& integers(std::string_view key, const std::vector<int>& values);
  const std::string& call() const { return call_; }
  std::string finish() &&;

 private:
  std::string call_;
  std::string line_;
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
  // its line, which then goes to write().
  bool count(const char* literal);
  void write(TraceLine&& line);
  // count() and write() in one, for a line already built.
  void emit(TraceLine&& line);
  void clearCounts();
  const Counts& counts() const { return counts_; }

 private:
  // The host names its calls with literals: a name seen before is found by its address in one
  // step, with no text compared (the fuzzers' frames make thousands of calls). A name whose slot
  // another holds is looked up in counts_ each time.
  struct Seen {
    const char* name;
    long* count;
  };
  static constexpr unsigned kSeenBits = 6;
  static std::size_t slotOf(const char* name);
  long& countOf(std::string_view call);

  std::ostream* out_ = nullptr;
  Counts counts_;
  Seen seen_[std::size_t{1} << kSeenBits] = {};
};

// JSON text of a byte string: bytes 0x00-0x1F, '"', '\' and 0x7F-0xFF as \u00XX.
SIM_API std::string jsonBytes(std::string_view bytes);
// The shortest text that reads back to the same float.
SIM_API std::string jsonNumber(float value);

}  // namespace sim
