// Whether an entry matches what was typed, by the player's rule (matchCase, match in
// quorvel.ini): as shipped byte-wise, capitals counting, at the entry's start. Both panels ask
// it for every row, the command panel also to count what matchesOnly shows.
#pragma once

#include <cstddef>
#include <string_view>

#include "settings/settings.h"
#include "text/ascii_case.h"

// How the typed text is looked for in an entry.
struct MatchRule {
  bool ignoreCase;  // ASCII letters match in either case (matchCase = off)
  bool anywhere;    // at any place in the entry, not only at its start (match = anywhere)

  bool operator==(const MatchRule& other) const {
    return ignoreCase == other.ignoreCase && anywhere == other.anywhere;
  }
};

inline MatchRule matchRule(const Settings& from) {
  return MatchRule{!from.matchCase, from.matchAnywhere};
}

// True when `entry` begins with `typed`; an empty `typed` matches every entry. Compared byte by
// byte, without a call, as the typed text is short.
inline bool beginsWith(std::string_view entry, std::string_view typed) {
  if (typed.size() > entry.size()) return false;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    if (entry[i] != typed[i]) return false;
  }
  return true;
}

namespace match_detail {

// `typed` at `at` in `entry`, which holds it: bytes equal, or letters equal but for case.
inline bool matchesAt(std::string_view entry, std::size_t at, std::string_view typed,
                      bool ignoreCase) {
  for (std::size_t i = 0; i < typed.size(); ++i) {
    const char have = entry[at + i];
    if (have != typed[i] && !(ignoreCase && text::lowerAscii(have) == text::lowerAscii(typed[i])))
      return false;
  }
  return true;
}

}  // namespace match_detail

// True when `typed` is in `entry` where and as `rule` asks; an empty `typed` matches every entry.
inline bool matches(std::string_view entry, std::string_view typed, MatchRule rule) {
  if (!rule.ignoreCase && !rule.anywhere) return beginsWith(entry, typed);
  if (typed.size() > entry.size()) return false;
  const std::size_t last = rule.anywhere ? entry.size() - typed.size() : 0;
  for (std::size_t at = 0; at <= last; ++at) {
    if (match_detail::matchesAt(entry, at, typed, rule.ignoreCase)) return true;
  }
  return false;
}
