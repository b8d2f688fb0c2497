// The chat input line as the game runs it: T or F6 opens it, typed text goes in at the caret,
// the editing keys move and delete, Up and Down walk the recall history, Enter sends the line
// and Escape closes it. A plain model: the game window feeds it keys and text and copies its
// state into the host's records; any window (SDL or another) can drive it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

constexpr std::size_t kLineLimit = 128;   // bytes: a recall line's field less its terminator
constexpr std::size_t kRecallLimit = 11;  // the record's recall slots

struct InputLine {
  bool open = false;
  std::string text;
  std::size_t caret = 0;             // byte index into text
  std::vector<std::string> recalls;  // newest first
  int recallAt = -1;                 // the recall line shown; -1: the line being typed
  std::string draft;                 // the line being typed, while a recall line is shown
  bool swallowText = false;          // the character of the key that opened the line is pending
};

enum class LineKey {
  Ignored,  // the key does nothing to the line
  Edited,   // the line's text, caret or open state changed
  Sent,     // Enter sent a line: it is in the recall history, and the line closed
};

// A key press or an auto-repeat, by virtual-key code. For Sent, `sent` gets the line.
LineKey pressKey(InputLine& line, int vk, std::string& sent);
// Another key press than the one that opened the line: its character is the player's.
void keepTypedText(InputLine& line);
// Typed text, UTF-8: each character of Latin-1 goes in at the caret as one byte, others and
// control characters are ignored, and nothing beyond kLineLimit. Returns whether it changed.
bool typeText(InputLine& line, std::string_view utf8);
// The text was set from outside (the plugin's set-text): the caret goes to its end.
void adoptText(InputLine& line, std::string text);

}  // namespace sim
