// The simulated host's ini reading: what kernel32's GetPrivateProfileStringA gives, as Wine's
// kernel32 does it (checked against Wine by the settings table test). Used by the native
// definitions of the plugin's kernel32 imports and by the tests.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "game/sim_api.h"

namespace sim {

// The bytes of the ini file at `path` as kernel32 reads them: the whole of a regular file (or of
// a link to one); none for anything else, so that the fallback holds. Never blocks: a FIFO or a
// device named so is refused, not read.
SIM_API std::string profileFileBytes(const char* path);

// An ini file's bytes as text in Windows-1252, the encoding chosen by the byte order mark as
// kernel32 chooses it: UTF-8 or UTF-16 (little or big endian) is converted, '?' for each UTF-16
// unit that Windows-1252 has not; a file without a mark is taken as it is.
SIM_API std::string profileText(std::string_view bytes);

// The value of `key` in the first `[section]` of an ini file holding `bytes` (profileText
// converts them first), or `fallback` when there is no such section or key, cut as into a buffer
// of `size` bytes (at most size - 1 bytes; none for size 0). Lines end at '\n' or '\r'; blanks
// are tab to carriage return, 0x1A and space. A comment line ("; ...") is no special case: it
// reads as a key of its own, which no query for a name without ';' matches. "[name]" opens a
// section (the text up to the last ']', trimmed); other lines are "key = value", trimmed on both
// sides, or a key alone, which gives the fallback. A zero byte does not end a line: once trimmed,
// a name or a value ends at its first zero byte. Names match without regard to ASCII case, the
// first of duplicates counts. A value (and the fallback, stripped of trailing spaces) loses one
// pair of enclosing quotes; kernel32 then drops one byte more when the quoted value fills the
// buffer.
SIM_API std::string profileString(std::string_view bytes, std::string_view section,
                                  std::string_view key, std::string_view fallback,
                                  std::size_t size);

// What kernel32 lists for a null section: the names of the sections (those with a name, every
// one, in file order), each followed by a zero byte, in a buffer of `size` bytes. The text
// returned is what comes before the buffer's final zero byte; its size is what kernel32 returns.
// A list that does not fit ends in a name cut short, and kernel32 returns size - 2.
SIM_API std::string profileSectionNames(std::string_view bytes, std::size_t size);

// What kernel32 lists for a null key: the names of the keys of the first `[section]` that have a
// value, comments left out, each followed by a zero byte, given and cut as above; the fallback
// (as for a value) when the section is missing or lists nothing.
SIM_API std::string profileKeyNames(std::string_view bytes, std::string_view section,
                                    std::string_view fallback, std::size_t size);

}  // namespace sim
