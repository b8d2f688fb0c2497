// Whether an entry matches what was typed: byte-wise, case-sensitive, over the typed length.
// Used by both panels to choose an entry's row primitive.
#pragma once

#include <string_view>

// True when `entry` begins with `typed`; an empty `typed` matches every entry.
inline bool beginsWith(std::string_view entry, std::string_view typed) {
  return entry.substr(0, typed.size()) == typed;
}
