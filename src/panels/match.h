// Whether an entry matches what was typed: byte-wise, case-sensitive, over the typed length.
// Used by both panels to choose an entry's row primitive.
#pragma once

#include <string>
#include <string_view>

// True when `entry` begins with `typed`; an empty `typed` matches every entry. Asked for every
// row: most entries differ from the typed text in their first byte, decided without a call.
inline bool beginsWith(std::string_view entry, std::string_view typed) {
  if (typed.size() > entry.size()) return false;
  if (typed.empty()) return true;
  if (entry.front() != typed.front()) return false;
  return std::char_traits<char>::compare(entry.data(), typed.data(), typed.size()) == 0;
}
