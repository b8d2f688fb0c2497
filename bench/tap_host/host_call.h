// One host call as the tap records it, and the replay of a recorded frame. The replay is
// the limit a frame is measured against: the same calls, with the same arguments, made from an
// array into the same host, with none of the plugin's own work around them.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace taphost {

enum class HostOp : std::uint8_t {
  GetGame,
  GetRender,
  GetSamp,
  IsConsoleOpened,
  IsGtaMenuActive,
  GetCursorPos,
  IsKeyPressed,
  GetInput,
  GetChat,
  GetDialog,
  GetSampAddr,
  DrawHeight,
  DrawLength,
  Print,
  PrintShadow,
  DrawBox,
  DrawBorderedBox,
  DrawLine,
  EditBoxGetText,
  EditBoxSetText,
};

struct HostCall {
  void* self = nullptr;               // the object called; for the edit box, the edit box
  const std::string* text = nullptr;  // Print, PrintShadow, DrawLength, EditBoxSetText
  std::int32_t ints[5] = {};          // boxes and lines in argument order; isKeyPressed: vk
  std::uint32_t colors[2] = {};       // colour; a bordered box's fill, then its border colour
  float x = 0.0F;                     // Print, PrintShadow
  float y = 0.0F;
  HostOp op = HostOp::GetGame;
  bool a = false;  // Print, PrintShadow flags; DrawLength's colour-tag flag
  bool b = false;
};

// One frame's calls, in call order. The texts live beside them, with stable addresses.
struct Recording {
  std::vector<HostCall> calls;
  std::deque<std::string> texts;
};

// Makes every call of `recording` again, in order, into the tap host.
void replay(const Recording& recording);

}  // namespace taphost
