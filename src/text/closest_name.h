// The closest name to a misspelt one, for "did you mean" hints: the settings reader's complaints
// and the simulator's scenario reader both ask it. Plain text work: it includes nothing of the
// plugin or the host, so both sides may link it.
#pragma once

#include <cstddef>
#include <string_view>

namespace text {

// Edits (insert, delete, replace, swap two neighbours) from one name to another; a change of
// ASCII case alone costs nothing.
std::size_t editDistance(std::string_view from, std::string_view to);

// The name among `names` nearest to `word`, when it is near enough to be a slip (at most a third
// of its length in edits, at least one); empty otherwise, and for a word over 64 bytes.
std::string_view closestName(std::string_view word, const std::string_view* names,
                             std::size_t count);

template <std::size_t N>
std::string_view closestName(std::string_view word, const std::string_view (&names)[N]) {
  return closestName(word, names, N);
}

}  // namespace text
