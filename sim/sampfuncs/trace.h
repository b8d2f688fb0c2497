// The trace: one JSON object per line for every host call that has an effect, in call order.
// The host's API writes it; the runner points it at a file and reads back the call counts.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "sampfuncs/sim_api.h"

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
  // Counts one `call`; true when a stream wants its line, which then goes to write().
  bool count(std::string_view call);
  void write(TraceLine&& line);
  // count() and write() in one, for a line already built.
  void emit(TraceLine&& line);
  void clearCounts();
  const Counts& counts() const { return counts_; }

 private:
  // The host names its calls with literals: a name seen before is found by its address, with no
  // text compared (the fuzzers' frames make thousands of calls).
  struct Seen {
    const char* name;
    std::size_t size;
    long* count;
  };
  static constexpr std::size_t kSeenNames = 32;

  std::ostream* out_ = nullptr;
  Counts counts_;
  Seen seen_[kSeenNames] = {};
  std::size_t seenCount_ = 0;
};

// JSON text of a byte string: bytes 0x00-0x1F, '"', '\' and 0x7F-0xFF as \u00XX.
SIM_API std::string jsonBytes(std::string_view bytes);
// The shortest text that reads back to the same float.
SIM_API std::string jsonNumber(float value);

}  // namespace sim
