// The display list: what the plugin drew in the current frame, in call order. The host's
// renderer and font append to it beside the trace; the runner clears it at each frame's start and
// the pictures paint it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

enum class DrawKind { Box, BorderedBox, Line, Print, PrintShadow };

struct DrawCommand {
  DrawKind kind = DrawKind::Box;
  int x = 0;                      // Box, BorderedBox: left edge; Line: x1
  int y = 0;                      // top edge; Line: y1
  int w = 0;                      // width; Line: x2
  int h = 0;                      // height; Line: y2
  int lineWidth = 0;              // Line: width; BorderedBox: border width
  std::uint32_t color = 0;        // ARGB: fill, line or base text colour
  std::uint32_t borderColor = 0;  // BorderedBox
  float textX = 0.0F;             // Print, PrintShadow: the text's top-left
  float textY = 0.0F;
  std::string text;  // Print, PrintShadow, byte for byte
};

using DrawList = std::vector<DrawCommand>;

}  // namespace sim
