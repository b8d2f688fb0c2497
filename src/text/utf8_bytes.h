// Byte strings carried in UTF-8 text: a scenario's texts are bytes, one per code point U+0000 to
// U+00FF, and messages that echo a file's bytes keep its UTF-8 characters whole. Plain text work,
// like the closest-name hint: the scenario reader and the JSON text's messages call it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

// Each code point U+0000 to U+00FF of `utf8` as one byte. Throws std::invalid_argument for
// malformed UTF-8 ("malformed UTF-8") or a higher code point (naming it).
std::string bytesFromUtf8(std::string_view utf8);

// The length of the well-formed UTF-8 character (2 to 4 bytes) starting at text[at], or 0 where
// none starts (an ASCII byte included).
std::size_t utf8CharacterLength(std::string_view text, std::size_t at);

}  // namespace text
