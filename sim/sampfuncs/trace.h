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

class SIM_API TraceWriter {
 public:
  void attach(std::ostream* out) { out_ = out; }
  void emit(TraceLine&& line);
  void clearCounts() { counts_.clear(); }
  const std::map<std::string, long>& counts() const { return counts_; }

 private:
  std::ostream* out_ = nullptr;
  std::map<std::string, long> counts_;
};

// JSON text of a byte string: bytes 0x00-0x1F, '"', '\' and 0x7F-0xFF as \u00XX.
SIM_API std::string jsonBytes(std::string_view bytes);
// The shortest text that reads back to the same float.
SIM_API std::string jsonNumber(float value);

}  // namespace sim
