// Byte strings carried in UTF-8 text: a scenario's texts are bytes, one per code point U+0000 to
// U+00FF, and messages that echo a file's bytes keep its UTF-8 characters whole. The simulator's:
// the scenario reader, the JSON text's messages and the live window's typed text call it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sim {

// What bytesFromUtf8 does with what it cannot give as a byte: a malformed sequence, or a code
// point above U+00FF.
enum class Unbyteable {
  refuse,  // throw: a file's text, where it is the author's mistake
  skip,    // leave it out, a malformed sequence one byte at a time: typed text, where it is not
};

// Each code point U+0000 to U+00FF of `utf8` as one byte. With refuse, throws
// std::invalid_argument for malformed UTF-8 ("malformed UTF-8") or a higher code point (naming it).
std::string bytesFromUtf8(std::string_view utf8, Unbyteable unbyteable = Unbyteable::refuse);

// The length of the well-formed UTF-8 character (2 to 4 bytes) starting at text[at], or 0 where
// none starts (an ASCII byte included).
std::size_t utf8CharacterLength(std::string_view text, std::size_t at);

}  // namespace sim
