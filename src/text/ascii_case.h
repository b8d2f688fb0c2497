// ASCII case folding, the one rule of the names that ignore case: the settings' keys and section,
// the nearest-name hint, and the simulated host's profile reader. Plain text work: it includes
// nothing of the plugin or the host.
#pragma once

#include <cstddef>
#include <string_view>

namespace text {

// 'A'-'Z' to 'a'-'z'; every other byte as it is.
constexpr char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool equalsIgnoringCase(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (lowerAscii(text[i]) != lowerAscii(word[i])) return false;
  }
  return true;
}

}  // namespace text
