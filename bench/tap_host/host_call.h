// One host call as the tap records it, with its arguments and texts: what the direct limit is read
// from and checked against (tap_host/direct_frame.h).
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "game/host_calls.h"

namespace taphost {

// A call's identity: its row in the host's API (game/host_calls.h), which names it and says
// whether it is a query.
using HostOp = const sim::HostCallRow*;

struct HostCall {
  void* self = nullptr;               // the object called; for the edit box, the edit box
  const std::string* text = nullptr;  // Print, PrintShadow, DrawLength, EditBoxSetText
  std::int32_t ints[5] = {};          // boxes and lines in argument order; isKeyPressed: vk
  std::uint32_t colors[2] = {};       // colour; a bordered box's fill, then its border colour
  float x = 0.0F;                     // Print, PrintShadow
  float y = 0.0F;
  HostOp op = nullptr;
  bool a = false;  // Print, PrintShadow flags; DrawLength's colour-tag flag
  bool b = false;
};

// One frame's calls, in call order. The texts live beside them, with stable addresses.
struct Recording {
  std::vector<HostCall> calls;
  std::deque<std::string> texts;
};

}  // namespace taphost
