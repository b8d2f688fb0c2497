// The game's input line as the live window runs it: keys and typed text in, text, caret and
// recall history out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "live/input_line.h"
#include "live/virtual_keys.h"

namespace sim {
namespace {

// One input: a key by virtual-key code, or typed text when `typed` is set.
struct Input {
  // Stays 0 for typed text; `play` reads it only when `typed` is null.
  int vk = 0;
  // Borrowed, not owned. A test may pass `c_str()` of a temporary string, because the temporary
  // lives until the whole `play(...)` expression ends.
  const char* typed = nullptr;
};
Input key(int vk) {
  return {vk, nullptr};
}
Input type(const char* text) {
  return {0, text};
}

// Plays the inputs as the game window does; returns the lines Enter sent.
std::vector<std::string> play(InputLine& line, const std::vector<Input>& inputs) {
  // Lines are collected in the order they were sent, oldest first, which is the reverse of the
  // order in `recalls`.
  std::vector<std::string> sent;
  for (const Input& input : inputs) {
    // Typed text is passed on even while the line is closed, so the "typing does nothing" case
    // tests `typeText` itself and not a check made here.
    if (input.typed != nullptr) {
      typeText(line, input.typed);
      continue;
    }
    // Comes before the key is handled and only on an open line, so the key that opens a closed
    // line is not preceded by it.
    if (line.open) keepTypedText(line);
    std::string said;
    if (pressKey(line, input.vk, said) == LineKey::Sent) sent.push_back(said);
  }
  return sent;
}

// Every case starts from a fresh, closed line, and none may send anything, not even the one that
// presses Enter on an empty line.
TEST(InputLine, EditsAtTheCaretAsTheGameDoes) {
  struct Case {
    const char* name;
    std::vector<Input> inputs;
    bool open;
    // Expected bytes in Latin-1, not UTF-8: the typed pair C3 A9 is stored as the single byte E9.
    std::string text;
    // Byte offset into `text`, from 0 to its size. After "ac", Left and "b" it is 2, just past the
    // inserted byte.
    std::size_t caret;
  };
  // The t is swallowed only straight after the T that opened the line. In the malformed case each
  // broken sequence is dropped while the letter that interrupts it is kept, leaving "abc". Some
  // literals are split because b and c are hex digits and would otherwise be read as part of the
  // \x escape before them.
  const Case cases[] = {
      {"closed, typing does nothing", {type("abc")}, false, "", 0},
      {"a letter key does not open it", {key(kVkA), type("a")}, false, "", 0},
      {"T opens it, and its t is not typed", {key(kVkT), type("t"), type("x")}, true, "x", 1},
      {"F6 opens it and types nothing", {key(kVkF6), type("t")}, true, "t", 1},
      {"a key between lets the t through", {key(kVkT), key(kVkA), type("t")}, true, "t", 1},
      {"T in an open line is typed", {key(kVkF6), key(kVkT), type("t")}, true, "t", 1},
      {"text goes in at the caret",
       {key(kVkF6), type("ac"), key(kVkLeft), type("b")},
       true,
       "abc",
       2},
      {"Backspace deletes before the caret",
       {key(kVkF6), type("abc"), key(kVkLeft), key(kVkBack)},
       true,
       "ac",
       1},
      {"Backspace at the start does nothing",
       {key(kVkF6), type("ab"), key(kVkHome), key(kVkBack)},
       true,
       "ab",
       0},
      {"Delete deletes after the caret",
       {key(kVkF6), type("abc"), key(kVkHome), key(kVkDelete)},
       true,
       "bc",
       0},
      {"Delete at the end does nothing", {key(kVkF6), type("ab"), key(kVkDelete)}, true, "ab", 2},
      {"Left stops at the start",
       {key(kVkF6), type("a"), key(kVkLeft), key(kVkLeft)},
       true,
       "a",
       0},
      {"Right stops at the end", {key(kVkF6), type("a"), key(kVkRight)}, true, "a", 1},
      {"Home and End",
       {key(kVkF6), type("abc"), key(kVkHome), key(kVkRight), key(kVkEnd)},
       true,
       "abc",
       3},
      {"Latin-1 is one byte each", {key(kVkF6), type("\xC3\xA9\xC3\xBF")}, true, "\xE9\xFF", 2},
      {"above Latin-1 is ignored",
       {key(kVkF6), type("a\xE2\x82\xAC"
                         "b\xF0\x9F\x98\x80")},
       true,
       "ab",
       2},
      {"control characters are ignored", {key(kVkF6), type("a\tb\x7F\xC2\x85")}, true, "ab", 2},
      {"malformed UTF-8 is ignored a byte at a time",
       {key(kVkF6), type("a\xC3"
                         "b\x80\xFF\xE2\x82"
                         "c\xC3")},
       true,
       "abc",
       3},
      {"Escape closes and clears it", {key(kVkF6), type("ab"), key(kVkEscape)}, false, "", 0},
      {"it opens empty again", {key(kVkF6), type("ab"), key(kVkEscape), key(kVkF6)}, true, "", 0},
      {"Enter on an empty line closes it", {key(kVkF6), key(kVkReturn)}, false, "", 0},
  };
  for (const Case& c : cases) {
    InputLine line;
    EXPECT_TRUE(play(line, c.inputs).empty()) << c.name;
    EXPECT_EQ(line.open, c.open) << c.name;
    EXPECT_EQ(line.text, c.text) << c.name;
    EXPECT_EQ(line.caret, c.caret) << c.name;
  }
}

TEST(InputLine, TypingStopsAtTheLimit) {
  InputLine line;
  // One place is left when "bc" arrives, so b takes it and c is dropped: text that is too long is
  // cut, not refused whole.
  play(line, {key(kVkF6), type(std::string(kLineLimit - 1, 'a').c_str()), type("bc")});
  EXPECT_EQ(line.text, std::string(kLineLimit - 1, 'a') + "b");
}

TEST(InputLine, EnterSendsTheLineIntoTheRecallHistoryNewestFirst) {
  InputLine line;
  // Seeded so that the test also sees an existing entry being pushed back and not replaced.
  line.recalls = {"older"};
  const std::vector<std::string> sent = play(
      line, {key(kVkF6), type("hi"), key(kVkReturn), key(kVkF6), type("/pm 3"), key(kVkReturn)});
  EXPECT_EQ(sent, (std::vector<std::string>{"hi", "/pm 3"}));
  EXPECT_EQ(line.recalls, (std::vector<std::string>{"/pm 3", "hi", "older"}));
  EXPECT_FALSE(line.open);
  EXPECT_EQ(line.text, "");
}

TEST(InputLine, TheRecallHistoryKeepsTheNewestElevenLines) {
  InputLine line;
  // The same line is used for all 13 rounds. Each Enter closes it, so each round has to open it
  // again with F6.
  for (int i = 1; i <= 13; ++i)
    play(line, {key(kVkF6), type(std::to_string(i).c_str()), key(kVkReturn)});
  // Must stop the test on a mismatch, since `front` and `back` on an empty vector are undefined.
  // Of 13 lines the 11 newest stay, so "1" and "2" are gone and "3" is last.
  ASSERT_EQ(line.recalls.size(), kRecallLimit);
  EXPECT_EQ(line.recalls.front(), "13");
  EXPECT_EQ(line.recalls.back(), "3");
}

TEST(InputLine, UpAndDownWalkTheHistoryAndComeBackToTheTypedLine) {
  InputLine line;
  line.recalls = {"newest", "oldest"};
  // Left puts the caret at 2 inside "dra". Coming back to the draft must put it at 3, as every
  // step expects the caret at the end of the text.
  play(line, {key(kVkF6), type("dra"), key(kVkLeft)});
  struct Step {
    int vk;
    const char* text;
  };
  const Step steps[] = {
      {kVkUp, "newest"},   {kVkUp, "oldest"}, {kVkUp, "oldest"},  // no older line
      {kVkDown, "newest"}, {kVkDown, "dra"},  {kVkDown, "dra"},   // nothing newer than the draft
  };
  for (const Step& step : steps) {
    play(line, {key(step.vk)});
    EXPECT_EQ(line.text, step.text);
    EXPECT_EQ(line.caret, line.text.size()) << step.text;
  }
}

TEST(InputLine, TextSetFromOutsideMovesTheCaretToItsEnd) {
  InputLine line;
  play(line, {key(kVkF6), type("/he"), key(kVkHome)});
  // Home has put the caret at 0. Had it stayed there, the x typed next would land before the
  // slash.
  adoptText(line, "/speedo");
  EXPECT_EQ(line.caret, 7U);
  play(line, {type("x")});
  EXPECT_EQ(line.text, "/speedox");
}

TEST(VirtualKeys, PhysicalKeysGetTheirWindowsCodes) {
  struct Case {
    int usage;  // USB HID keyboard usage (SDL's scancode)
    int vk;
  };
  // No single offset fits: the usages put 0 after 9 while Windows puts it before 1, and F13 does
  // not follow on from F12. Left and right Ctrl, Shift and Alt share one code each, as do both
  // Enter keys. Unmapped usages, -1 included, give 0.
  const Case cases[] = {
      {0x04, 'A'},  {0x1D, 'Z'},  {0x17, 'T'},  {0x1E, '1'},  {0x26, '9'},  {0x27, '0'},
      {0x3A, 0x70}, {0x3F, 0x75}, {0x45, 0x7B}, {0x68, 0x7C}, {0x73, 0x87},  // F1 F6 F12 F13 F24
      {0x28, 0x0D}, {0x29, 0x1B}, {0x2A, 0x08}, {0x2B, 0x09}, {0x2C, 0x20},  // Enter Esc Bksp
      {0x38, 0xBF}, {0x36, 0xBC}, {0x37, 0xBE}, {0x2D, 0xBD},                // / , . -
      {0x4A, 0x24}, {0x4D, 0x23}, {0x4C, 0x2E}, {0x49, 0x2D},                // Home End Del Ins
      {0x50, 0x25}, {0x52, 0x26}, {0x4F, 0x27}, {0x51, 0x28},                // arrows
      {0x59, 0x61}, {0x61, 0x69}, {0x62, 0x60}, {0x58, 0x0D},                // keypad 1 9 0 Enter
      {0xE0, 0x11}, {0xE4, 0x11}, {0xE1, 0x10}, {0xE5, 0x10}, {0xE2, 0x12}, {0xE6, 0x12},
      {0x00, 0},    {0x03, 0},    {0xFF, 0},    {-1, 0},  // none
  };
  for (const Case& c : cases)
    EXPECT_EQ(virtualKeyOfUsage(c.usage), c.vk) << "usage " << c.usage;
}

TEST(VirtualKeys, KeyMessagesAreSystemOnesWhileAltIsHeld) {
  constexpr std::uint32_t kDown = 0x100, kUp = 0x101, kSysDown = 0x104, kSysUp = 0x105;
  EXPECT_EQ(keyMessage('A', true, false), kDown);
  EXPECT_EQ(keyMessage('A', false, false), kUp);
  EXPECT_EQ(keyMessage('A', true, true), kSysDown);
  EXPECT_EQ(keyMessage('A', false, true), kSysUp);
  // Alt and F10 give system messages even when the Alt flag is false.
  EXPECT_EQ(keyMessage(kVkMenu, true, false), kSysDown);
  EXPECT_EQ(keyMessage(kVkMenu, false, false), kSysUp);
  EXPECT_EQ(keyMessage(kVkF10, true, false), kSysDown);
  // The low bits hold a repeat count of 1. Bit 29 is set while Alt is held, bit 30 if the key was
  // already down, bit 31 on release. A release therefore sets both 30 and 31, giving C0000001.
  EXPECT_EQ(static_cast<std::uint32_t>(keyLParam(true, false, false)), 0x00000001U);
  EXPECT_EQ(static_cast<std::uint32_t>(keyLParam(true, true, false)), 0x40000001U);
  EXPECT_EQ(static_cast<std::uint32_t>(keyLParam(false, false, false)), 0xC0000001U);
  EXPECT_EQ(static_cast<std::uint32_t>(keyLParam(true, false, true)), 0x20000001U);
}

}  // namespace
}  // namespace sim
