// Whether an entry matches what was typed: byte-wise, case-sensitive, over the typed length.
// Used by both panels to choose an entry's row primitive.
#pragma once

#include <cstddef>
#include <string_view>

// True when `entry` begins with `typed`; an empty `typed` matches every entry. Asked for every
// row: compared byte by byte, without a call, as the typed text is short.
inline bool beginsWith(std::string_view entry, std::string_view typed) {
  if (typed.size() > entry.size()) return false;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    if (entry[i] != typed[i]) return false;
  }
  return true;
}
