// Damerau-Levenshtein distance (optimal string alignment) and the nearest-name rule built on it.
#include "text/closest_name.h"

#include "text/ascii_case.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace text {
namespace {

// Measures how many edits part a word from each known name and picks the nearest. closestName
// turns away an overlong word first, then runs editDistance against every name and gives back the
// best one only when it is near enough.
constexpr std::size_t kLongestCompared = 64;  // bytes; a longer word is no slip of a known name

}  // namespace

std::size_t editDistance(std::string_view from, std::string_view to) {
  const std::size_t width = to.size() + 1;
  std::vector<std::size_t> d((from.size() + 1) * width);
  // at(i, j) is the cost of turning the first i bytes of `from` into the first j of `to`.
  const auto at = [&](std::size_t i, std::size_t j) -> std::size_t& { return d[i * width + j]; };
  for (std::size_t i = 0; i <= from.size(); ++i)
    at(i, 0) = i;
  for (std::size_t j = 0; j <= to.size(); ++j)
    at(0, j) = j;
  for (std::size_t i = 1; i <= from.size(); ++i) {
    for (std::size_t j = 1; j <= to.size(); ++j) {
      const std::size_t replace = lowerAscii(from[i - 1]) == lowerAscii(to[j - 1]) ? 0 : 1;
      at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + replace});
      // Swapped neighbours cost 1, not two replacements: "fnot" to "font" is 1.
      if (i > 1 && j > 1 && lowerAscii(from[i - 1]) == lowerAscii(to[j - 2]) &&
          lowerAscii(from[i - 2]) == lowerAscii(to[j - 1]))
        at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
    }
  }
  return at(from.size(), to.size());
}

std::string_view closestName(std::string_view word, const std::string_view* names,
                             std::size_t count) {
  if (word.size() > kLongestCompared) return {};
  std::string_view nearest;
  std::size_t best = std::numeric_limits<std::size_t>::max();
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t distance = editDistance(word, names[i]);
    // Strictly less: of equally near names the first stays.
    if (distance < best) {
      best = distance;
      nearest = names[i];
    }
  }
  // The limit follows the found name's length: 4 bytes allow 1 edit, 7 allow 2.
  const std::size_t allowed = std::max<std::size_t>(1, nearest.size() / 3);
  return !nearest.empty() && best <= allowed ? nearest : std::string_view{};
}

}  // namespace text
