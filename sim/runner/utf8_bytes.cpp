// UTF-8 to bytes, and where a UTF-8 character starts.
#include "runner/utf8_bytes.h"

#include <cstdio>
#include <stdexcept>

namespace sim {

namespace {

// Two independent paths through UTF-8, with no state kept between calls. bytesFromUtf8 walks a
// whole text, taking each code point from decode and either storing it as a byte, dropping it or
// throwing. utf8CharacterLength looks at one position, judging the lead and continuation bytes
// without building a code point.
constexpr unsigned kMalformed = 0x110000;  // beyond every code point

// The code point of the character at utf8[at], or kMalformed, and its length in bytes.
unsigned decode(std::string_view utf8, std::size_t at, std::size_t& length) {
  const auto lead = static_cast<unsigned char>(utf8[at]);
  length = 1;
  if (lead < 0x80) return lead;
  unsigned codePoint = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    codePoint = lead & 0x1FU;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    codePoint = lead & 0x0FU;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    codePoint = lead & 0x07U;
  } else {
    return kMalformed;
  }
  // Tested before the loop, so a sequence cut short by the end of the text is not read past it.
  if (at + length > utf8.size()) return kMalformed;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(utf8[at + k]);
    if ((next & 0xC0) != 0x80) return kMalformed;
    // Six bits per continuation byte: C3 A9 starts as 0x03, then 0x03 << 6 | 0x29 gives 0xE9.
    codePoint = (codePoint << 6U) | (next & 0x3FU);
  }
  return codePoint;
}

}  // namespace

std::string bytesFromUtf8(std::string_view utf8, Unbyteable unbyteable) {
  std::string bytes;
  bytes.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t length = 1;
    const unsigned codePoint = decode(utf8, i, length);
    // kMalformed is above 0xFF too, so this one test keeps both refused cases out.
    if (codePoint <= 0xFF) {
      bytes += static_cast<char>(codePoint);
      i += length;
      continue;
    }
    if (unbyteable == Unbyteable::skip) {
      // A malformed sequence may have set length to 2 or more; stepping one byte keeps what
      // follows, so E2 41 still yields 41.
      i += codePoint == kMalformed ? 1 : length;
      continue;
    }
    if (codePoint == kMalformed) throw std::invalid_argument("malformed UTF-8");
    char hex[16];
    std::snprintf(hex, sizeof hex, "U+%04X", codePoint);
    throw std::invalid_argument(std::string("code point ") + hex +
                                " is above U+00FF: a text holds bytes, one per code point");
  }
  return bytes;
}

// Needs at < text.size(), since the lead byte is read unchecked.
std::size_t utf8CharacterLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  // C0 and C1 could only start overlong forms of ASCII.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(text[at + k]) & 0xC0U) != 0x80U) return 0;
  }
  return length;
}

}  // namespace sim
