// A real device behind the host's renderer and font: the Windows build's Direct3D mode (sim/d3d)
// sets one into traceHost().device; the recording mode has none. The trace writer's recorder
// (trace_recorder.cpp) hands the drawing and measuring to it when it is set.
#pragma once

#include <cstdint>
#include <string>

#include "host/sampfuncs.h"

namespace sim {

class DeviceRenderer {
 public:
  DeviceRenderer() = default;
  DeviceRenderer(const DeviceRenderer&) = delete;
  DeviceRenderer& operator=(const DeviceRenderer&) = delete;
  virtual ~DeviceRenderer() = default;

  virtual void createFont(const std::string& name, int size, std::uint32_t flags) = 0;
  virtual float lineHeight() = 0;
  virtual float length(const std::string& text, bool colorTagged) = 0;
  virtual void print(const std::string& text, D3DCOLOR color, float x, float y, bool shadow) = 0;
  virtual void box(int x, int y, int w, int h, D3DCOLOR color) = 0;
  virtual void borderedBox(int x, int y, int w, int h, D3DCOLOR fill, int border,
                           D3DCOLOR borderColor) = 0;
  virtual void line(int x1, int y1, int x2, int y2, int width, D3DCOLOR color) = 0;
};

}  // namespace sim
