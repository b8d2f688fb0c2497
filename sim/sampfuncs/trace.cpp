// Trace lines in the project's JSON Lines format, written in place into one buffer: no temporary
// text per field, no formatted printing, and a field's bytes written without a library call
// where the compiler can.
#include "sampfuncs/trace.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>

#if defined(__wasm__)
#include "sampfuncs/float_chars.h"
#endif

namespace sim {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr std::size_t kEscapeBytes = 6;    // \u00XX: the most one byte can take
constexpr std::size_t kIntegerBytes = 20;  // -9223372036854775808
constexpr std::size_t kNumberBytes = 32;   // the shortest text of any float, or a name for it
constexpr std::size_t kColorBytes = 10;    // "AARRGGBB"
constexpr std::size_t kFirstRoom = 256;    // bytes; a line's storage grows from here as needed

// Room a JSON string of `bytes` may take, quotes included.
constexpr std::size_t quotedBytes(std::size_t bytes) {
  return bytes * kEscapeBytes + 2;
}

// Writes `bytes` as a JSON string at `at`: 0x00-0x1F, '"', '\' and 0x7F-0xFF as \u00XX. Needs
// quotedBytes(bytes.size()) of room; returns the end.
char* writeQuoted(char* at, std::string_view bytes) {
  *at++ = '"';
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == '"' || byte == '\\' || byte >= 0x7F) {
      *at++ = '\\';
      *at++ = 'u';
      *at++ = '0';
      *at++ = '0';
      *at++ = kHexDigits[byte >> 4U];
      *at++ = kHexDigits[byte & 0xFU];
    } else {
      *at++ = c;
    }
  }
  *at++ = '"';
  return at;
}

// Writes a literal's bytes: a copy of known length, which the compiler makes without a call.
template <std::size_t N>
char* writeLiteral(char* at, const char (&text)[N]) {
  return std::copy(text, text + N - 1, at);
}

char* writeInteger(char* at, std::int64_t value) {
  return std::to_chars(at, at + kIntegerBytes, value).ptr;
}

// A float's JSON text: the shortest digits that read back to it, or a name.
char* writeNumber(char* at, float value) {
  // JSON has no NaN or infinity; a hostile host can still hand them over, so name them.
  if (std::isnan(value)) return writeLiteral(at, "\"NaN\"");
  if (std::isinf(value)) {
    return value > 0 ? writeLiteral(at, "\"Infinity\"") : writeLiteral(at, "\"-Infinity\"");
  }
#if defined(__wasm__)
  return writeShortestFloat(at, value);  // the web build's libc++ has no float to_chars
#else
  return std::to_chars(at, at + kNumberBytes, value).ptr;
#endif
}

// The text a writer puts into `bytes` of room.
template <typename Write>
std::string written(std::size_t bytes, Write write) {
  std::string text(bytes, '\0');
  text.resize(static_cast<std::size_t>(write(text.data()) - text.data()));
  return text;
}

}  // namespace

std::string jsonBytes(std::string_view bytes) {
  return written(quotedBytes(bytes.size()), [&](char* at) { return writeQuoted(at, bytes); });
}

std::string jsonNumber(float value) {
  return written(kNumberBytes, [&](char* at) { return writeNumber(at, value); });
}

TraceLine::TraceLine(std::int64_t frame, std::string_view call) : call_(call), storage_(&own_) {
  start(frame);
}

TraceLine::TraceLine(std::string& storage, std::int64_t frame, std::string_view call)
    : call_(call), storage_(&storage) {
  start(frame);
}

char* TraceLine::room(std::size_t bytes) {
  if (storage_->size() - length_ < bytes)
    storage_->resize(std::max({kFirstRoom, 2 * storage_->size(), length_ + bytes}));
  return storage_->data() + length_;
}

void TraceLine::done(const char* end) {
  length_ = static_cast<std::size_t>(end - storage_->data());
}

void TraceLine::start(std::int64_t frame) {
  constexpr std::size_t kFixed = sizeof "{\"frame\":" + sizeof ",\"call\":";
  char* at = room(kFixed + kIntegerBytes + quotedBytes(call_.size()));
  at = writeLiteral(at, "{\"frame\":");
  at = writeInteger(at, frame);
  at = writeLiteral(at, ",\"call\":");
  done(writeQuoted(at, call_));
}

char* TraceLine::key(std::string_view key, std::size_t valueBytes) {
  char* at = room(1 + quotedBytes(key.size()) + 1 + valueBytes);
  *at++ = ',';
  at = writeQuoted(at, key);
  *at++ = ':';
  return at;
}

TraceLine& TraceLine::integer(std::string_view key, std::int64_t value) {
  done(writeInteger(this->key(key, kIntegerBytes), value));
  return *this;
}

TraceLine& TraceLine::number(std::string_view key, float value) {
  done(writeNumber(this->key(key, kNumberBytes), value));
  return *this;
}

TraceLine& TraceLine::boolean(std::string_view key, bool value) {
  char* at = this->key(key, sizeof "false");
  done(value ? writeLiteral(at, "true") : writeLiteral(at, "false"));
  return *this;
}

TraceLine& TraceLine::text(std::string_view key, std::string_view bytes) {
  done(writeQuoted(this->key(key, quotedBytes(bytes.size())), bytes));
  return *this;
}

TraceLine& TraceLine::color(std::string_view key, std::uint32_t argb) {
  char* at = this->key(key, kColorBytes);
  *at++ = '"';
  for (unsigned shift = 32; shift > 0; shift -= 4)
    *at++ = kHexDigits[(argb >> (shift - 4)) & 0xFU];
  *at++ = '"';
  done(at);
  return *this;
}

TraceLine& TraceLine::integers(std::string_view key, const std::vector<int>& values) {
  char* at = this->key(key, 2 + values.size() * (kIntegerBytes + 1));
  *at++ = '[';
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) *at++ = ',';
    at = writeInteger(at, values[i]);
  }
  *at++ = ']';
  done(at);
  return *this;
}

long& TraceWriter::countOf(std::string_view call) {
  auto found = counts_.find(call);
  if (found == counts_.end()) found = counts_.emplace(std::string(call), 0L).first;
  return found->second;
}

bool TraceWriter::countFirst(const char* literal) {
  // Open addressing: a name whose slot another holds takes the next free one.
  constexpr std::size_t kSlots = std::size(decltype(seen_){});
  std::size_t at = slotOf(literal);
  for (std::size_t probe = 0; probe < kSlots; ++probe, at = (at + 1) % kSlots) {
    Seen& slot = seen_[at];
    if (slot.name == literal) {
      ++*slot.count;
      return out_ != nullptr;
    }
    if (slot.name != nullptr) continue;
    long& calls = countOf(literal);
    ++calls;
    // Map nodes stay put: the count's address holds until the counts are cleared.
    slot = Seen{literal, &calls};
    return out_ != nullptr;
  }
  ++countOf(literal);  // every slot taken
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
  line.done(writeLiteral(line.room(2), "}\n"));
  out_->write(line.storage_->data(), static_cast<std::streamsize>(line.length_));
}

void TraceWriter::emit(TraceLine&& line) {
  ++countOf(line.call());  // the line's own text: its address is not kept
  write(std::move(line));
}

}  // namespace sim
