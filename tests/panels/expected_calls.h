// Expected trace lines of the panels, written the way the trace records them, for comparing a
// frame call by call. Used by the panel tests, white-box and scenario alike.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "support/trace.h"

namespace quorvel::test {

// The palette as the trace spells it.
inline constexpr char kAccent[] = "FFA0661D";
inline constexpr char kBackground[] = "FF141414";
inline constexpr char kTitle[] = "E6FFFFFF";
inline constexpr char kEntry[] = "B4FFFFFF";
inline constexpr char kDimmed[] = "FF464646";
inline constexpr char kHover[] = "E6F5F5F5";
inline constexpr char kShade[] = "E61A1A1A";
inline constexpr char kNoColor[] = "00000000";

inline json drawBorderedBox(int x, int y, int w, int h) {
  return {{"call", "DrawBorderedBox"},
          {"x", x},
          {"y", y},
          {"w", w},
          {"h", h},
          {"fill", kBackground},
          {"border", 1},
          {"borderColor", kBackground}};
}
inline json drawBox(int x, int y, int w, int h, std::string_view color) {
  return {{"call", "DrawBox"}, {"x", x}, {"y", y}, {"w", w}, {"h", h}, {"color", color}};
}
inline json drawLine(int x1, int y1, int x2, int y2) {
  return {{"call", "DrawLine"}, {"x1", x1},   {"y1", y1},       {"x2", x2},
          {"y2", y2},           {"width", 1}, {"color", kShade}};
}
inline json print(std::string_view text, std::string_view color, double x, double y, bool a,
                  bool b) {
  return {{"call", "Print"}, {"text", text}, {"color", color}, {"x", x},
          {"y", y},          {"a", a},       {"b", b}};
}
inline json printShadow(std::string_view text, std::string_view color, double x, double y) {
  return {{"call", "PrintShadow"},
          {"text", text},
          {"color", color},
          {"x", x},
          {"y", y},
          {"a", true},
          {"b", false}};
}
inline json setInputTextCall(std::string_view text) {
  return {{"call", "SetInputText"}, {"text", text}};
}

// One row as the primitives draw it: the box one pixel left and below, then the text.
inline void addRow(std::vector<json>& calls, int x, int y, int w, int h, std::string_view box,
                   std::string_view text, std::string_view textColor) {
  // A box of alpha 0 shows nothing and is not drawn.
  if (box.substr(0, 2) != "00") calls.push_back(drawBox(x - 1, y + 1, w, h, box));
  calls.push_back(print(text, textColor, x, y, false, false));
}

// Line by line, so that a failure names the first call that differs.
inline void expectCalls(const std::vector<json>& actual, const std::vector<json>& expected) {
  for (std::size_t i = 0; i < actual.size() && i < expected.size(); ++i) {
    EXPECT_EQ(actual[i], expected[i]) << "call " << i;
  }
  EXPECT_EQ(actual.size(), expected.size());
}

}  // namespace quorvel::test
