// The frame fuzzer's input: a hostile host (version, clock, font metrics, records, registry)
// followed by a run of host changes, window messages and frames. runFrameInput decodes it straight
// into the simulated host and drives the plugin's own functions; encodeFrameInput writes a scenario
// in the same encoding, for the seed corpus.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "runner/scenario.h"

namespace fuzz {

// One operation of the run, chosen by a byte modulo kFrameOpCount.
enum class FrameOp : std::uint8_t {
  Frames,        // u8 repeat, u8 flags (1: no main-loop tick, 2: no Present), u32 advance ms
  Message,       // u8 window (1: another), u32 message, u64 wParam, u64 lParam
  Flags,         // u16 mask, u16 values, bits as FlagBit
  GameByte,      // u8
  Cursor,        // i32 x, i32 y
  InputText,     // u16 length (modulo kMaxInputText + 1), bytes
  ChatAnchor,    // u32
  Commands,      // u8 count (modulo the slots + 1), text8 each
  Recalls,       // likewise
  CommandCount,  // u32, raw
  RecallCount,   // i32, raw
  Registry,      // u8 count; per entry text8 command, i32 owner kind, u8 has owner, text8 owner
  Poke,          // u8 record (modulo 3: input, chat, dialog), u16 offset, text8 bytes
  Font,          // float height, float advance, u8 count, per width: text key, float
  Nulls,         // u16, bits as NullBit: the host objects handed out as null from now on
  Narrowing,     // u8 (1: matchesOnly), u16 maxRows modulo kMaxRowsLimit + 1: the table's settings
};
constexpr int kFrameOpCount = 16;

enum NullBit : std::uint16_t {
  kNullGame = 1U << 0U,
  kNullSamp = 1U << 1U,
  kNullRender = 1U << 2U,
  kNullInput = 1U << 3U,
  kNullChat = 1U << 4U,
  kNullDialog = 1U << 5U,
  kNullEditBox = 1U << 6U,
  kNullInputText = 1U << 7U,
  kNullFont = 1U << 8U,
};

enum FlagBit : std::uint16_t {
  kGame = 1U << 0U,
  kSampInitialized = 1U << 1U,
  kMenu = 1U << 2U,
  kDialog = 1U << 3U,
  kConsole = 1U << 4U,
  kForeground = 1U << 5U,
  kInputOpen = 1U << 6U,
  kLeftButton = 1U << 7U,
  kRightButton = 1U << 8U,
};

// Limits that keep one run short enough for many runs a second.
constexpr int kMaxFrames = 300;
constexpr int kMaxRowsLimit = 1000;  // maxRows as quorvel.ini allows it; 1 and 2 as no file can
constexpr std::size_t kMaxInputText = 4096;  // bytes

// A float is a selector byte: 0 then the raw 32 bits, or one of the hostile values by index.
// A width key is a selector byte: 0 then text8, or one of the texts the plugin measures by index.

// Called after the last frame of each run of frames (the frames between two host changes draw
// alike), with that frame's drawing in the host's display list.
using AfterFrame = void (*)();
void runFrameInput(const std::uint8_t* data, std::size_t size, AfterFrame afterFrame = nullptr);
std::string encodeFrameInput(const sim::Scenario& scenario);

}  // namespace fuzz
