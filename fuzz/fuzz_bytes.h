// The fuzz inputs' byte encoding: a reader that turns any bytes into values (zeros once the input
// runs out) and the writer that builds seed inputs in the same encoding. Used by every target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace fuzz {

class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size) : at_(data), end_(data + size) {}

  bool empty() const { return at_ == end_; }

  template <typename T>
  T read() {  // little-endian, zero-filled past the end
    unsigned char bytes[sizeof(T)] = {};
    const std::size_t n = take(sizeof(T));
    if (n > 0) std::memcpy(bytes, at_ - n, n);
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
  }
  std::uint8_t u8() { return read<std::uint8_t>(); }
  std::uint16_t u16() { return read<std::uint16_t>(); }
  std::uint32_t u32() { return read<std::uint32_t>(); }
  std::int32_t i32() { return read<std::int32_t>(); }
  std::uint64_t u64() { return read<std::uint64_t>(); }

  // Up to `length` bytes, fewer when the input ends first.
  std::string bytes(std::size_t length) {
    const std::size_t n = take(length);
    return {reinterpret_cast<const char*>(at_ - n), n};
  }
  std::string text8() { return bytes(u8()); }  // a length byte, then the bytes

 private:
  std::size_t take(std::size_t wanted) {
    const auto left = static_cast<std::size_t>(end_ - at_);
    const std::size_t n = wanted < left ? wanted : left;
    at_ += n;
    return n;
  }

  const std::uint8_t* at_;
  const std::uint8_t* end_;
};

class ByteWriter {
 public:
  template <typename T>
  void write(T value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof value);
    out_.append(bytes, sizeof bytes);
  }
  void u8(std::uint8_t v) { write(v); }
  void u16(std::uint16_t v) { write(v); }
  void u32(std::uint32_t v) { write(v); }
  void i32(std::int32_t v) { write(v); }
  void u64(std::uint64_t v) { write(v); }
  void bytes(std::string_view b) { out_.append(b); }
  void text8(std::string_view t) {  // cut at 255 bytes
    const std::string_view cut = t.substr(0, 255);
    u8(static_cast<std::uint8_t>(cut.size()));
    bytes(cut);
  }
  const std::string& data() const { return out_; }

 private:
  std::string out_;
};

}  // namespace fuzz
