// The key tracker fuzzer's input: a long stream of window messages, frame updates, resets and
// changes of the filters (console, foreground window, game byte). runKeyInput drives the tracker
// with it and checks its invariants after every operation against a model of what the keys read;
// encodeKeyInput turns a scenario's messages and frames into such a stream, for the seed corpus.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "runner/scenario.h"

namespace fuzz {

enum class KeyOp : std::uint8_t {
  Message,     // u8 window (1: another), u32 message, u64 wParam
  Burst,       // u8 count, u8 window, u32 message, u8 virtual key: the same message count times
  Update,      // one frame's updateKeyStates
  Reset,       // resetKeyStates, as a frame with the menu or a dialog open does
  Console,     // u8: 1 open
  Foreground,  // u8: 1 the game window
  GameByte,    // u8
  Record,      // u8 down, i32 virtual key, u8 window: recordKeyTransition itself
  Taps,        // u8 count, u8 window, u8 pair (modulo 5: key, system key, left, right, middle
               // button), u8 virtual key: count messages, down and up in turn
};
constexpr int kKeyOpCount = 9;

void runKeyInput(const std::uint8_t* data, std::size_t size);
std::string encodeKeyInput(const sim::Scenario& scenario);

}  // namespace fuzz
