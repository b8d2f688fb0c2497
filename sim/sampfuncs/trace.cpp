// Trace lines in the project's JSON Lines format.
#include "sampfuncs/trace.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>

namespace sim {

std::string jsonBytes(std::string_view bytes) {
  std::string out = "\"";
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == '"' || byte == '\\' || byte >= 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(byte));
      out += escape;
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

std::string jsonNumber(float value) {
  // JSON has no NaN or infinity; a hostile host can still hand them over, so name them.
  if (std::isnan(value)) return "\"NaN\"";
  if (std::isinf(value)) return value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return {buffer, result.ptr};
}

TraceLine::TraceLine(std::int64_t frame, std::string_view call) : call_(call) {
  line_ = "{\"frame\":" + std::to_string(frame) + ",\"call\":" + jsonBytes(call);
}

TraceLine& TraceLine::integer(std::string_view key, std::int64_t value) {
  line_ += "," + jsonBytes(key) + ":" + std::to_string(value);
  return *this;
}

TraceLine& TraceLine::number(std::string_view key, float value) {
  line_ += "," + jsonBytes(key) + ":" + jsonNumber(value);
  return *this;
}

TraceLine& TraceLine::boolean(std::string_view key, bool value) {
  line_ += "," + jsonBytes(key) + (value ? ":true" : ":false");
  return *this;
}

TraceLine& TraceLine::text(std::string_view key, std::string_view bytes) {
  line_ += "," + jsonBytes(key) + ":" + jsonBytes(bytes);
  return *this;
}

TraceLine& TraceLine::color(std::string_view key, std::uint32_t argb) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "\"%08X\"", static_cast<unsigned>(argb));
  line_ += "," + jsonBytes(key) + ":" + hex;
  return *this;
}

TraceLine& TraceLine::integers(std::string_view key, const std::vector<int>& values) {
  line_ += "," + jsonBytes(key) + ":[";
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) line_ += ',';
    line_ += std::to_string(values[i]);
  }
  line_ += ']';
  return *this;
}

std::string TraceLine::finish() && {
  line_ += '}';
  return std::move(line_);
}

std::size_t TraceWriter::slotOf(const char* name) {
  constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15U;  // Fibonacci hashing of the address
  const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(name));
  return static_cast<std::size_t>((address * kGolden) >> (64U - kSeenBits));
}

long& TraceWriter::countOf(std::string_view call) {
  auto found = counts_.find(call);
  if (found == counts_.end()) found = counts_.emplace(std::string(call), 0L).first;
  return found->second;
}

bool TraceWriter::count(const char* literal) {
  Seen& slot = seen_[slotOf(literal)];
  if (slot.name == literal) {
    ++*slot.count;
    return out_ != nullptr;
  }
  long& calls = countOf(literal);
  ++calls;
  // Map nodes stay put: the count's address holds until the counts are cleared.
  if (slot.name == nullptr) slot = Seen{literal, &calls};
  return out_ != nullptr;
}

TraceWriter& TraceWriter::operator=(TraceWriter&& other) noexcept {
  if (this == &other) return *this;
  out_ = other.out_;
  counts_ = std::move(other.counts_);
  std::copy(std::begin(other.seen_), std::end(other.seen_), std::begin(seen_));
  other.counts_.clear();
  std::fill(std::begin(other.seen_), std::end(other.seen_), Seen{});
  return *this;
}

void TraceWriter::clearCounts() {
  counts_.clear();
  std::fill(std::begin(seen_), std::end(seen_), Seen{});
}

void TraceWriter::write(TraceLine&& line) {
  if (out_ == nullptr) return;
  *out_ << std::move(line).finish() << '\n';
}

void TraceWriter::emit(TraceLine&& line) {
  ++countOf(line.call());  // the line's own text: its address is not kept
  write(std::move(line));
}

}  // namespace sim
