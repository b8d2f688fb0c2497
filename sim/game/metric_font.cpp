// Widths in the metric font.
#include "game/metric_font.h"

#include <cctype>

namespace sim {

// Measures text by lookup or by byte count: a width listed for the exact text wins, otherwise the
// bytes left after dropping recognised colour tags are multiplied by the advance.
std::size_t colorTagLength(std::string_view text) {
  if (text.empty() || text[0] != '{') return 0;
  std::size_t digits = 0;
  while (digits + 1 < text.size() && digits < 8 &&
         std::isxdigit(static_cast<unsigned char>(text[digits + 1])) != 0) {
    ++digits;
  }
  const bool closed = digits + 1 < text.size() && text[digits + 1] == '}';
  return closed && (digits == 6 || digits == 8) ? digits + 2 : 0;
}

float metricLength(const MetricFont& font, std::string_view text, bool colorTagged) {
  if (const auto listed = font.widths.find(text); listed != font.widths.end())
    return listed->second;
  std::size_t bytes = text.size();
  if (colorTagged) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '{') continue;
      const std::size_t tag = colorTagLength(text.substr(i));
      if (tag == 0) continue;
      bytes -= tag;
      // The loop's own ++i adds the last step: an eight-byte tag such as {FF0000} at 0 moves i to
      // 7, then 8.
      i += tag - 1;
    }
  }
  return font.advance * static_cast<float>(bytes);
}

}  // namespace sim
