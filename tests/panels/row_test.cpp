// The hit test, the row primitives and the input-line writer, against the simulated host.
#include <string>

#include "game/records.h"
#include "panels/expected_calls.h"
#include "panels/hit_test.h"
#include "panels/input_line.h"
#include "panels/one_row.h"
#include "panels/panel_fixture.h"
#include "panels/row.h"
#include "sampfuncs/trace_host.h"

namespace quorvel::test {
namespace {

using HitTestTest = PanelTest;
using RowTest = PanelTest;

// A cursor position and button state set on the simulated game, with the answer expected for the
// one fixed rectangle.
struct HitCase {
  int cx, cy;
  bool left, right;
  HitResult result;
};

// The rectangle of a row at (50, 258), 100 wide, with H = 12: 50 < cx < 150, 257 < cy < 270.
TEST_F(HitTestTest, EveryEdgeIsOpenAndTheLeftButtonComesFirst) {
  const HitCase cases[] = {
      {50, 260, false, false, HitResult::Outside},  // on the left edge
      {51, 260, false, false, HitResult::Hovered},
      {149, 260, false, false, HitResult::Hovered},
      {150, 260, false, false, HitResult::Outside},  // at x + w
      {60, 257, false, false, HitResult::Outside},   // at y - 1
      {60, 258, false, false, HitResult::Hovered},   // at y
      {60, 269, false, false, HitResult::Hovered},
      {60, 270, false, false, HitResult::Outside},  // at y + H
      {60, 260, true, false, HitResult::LeftPressed},
      {60, 260, false, true, HitResult::RightPressed},
      {60, 260, true, true, HitResult::LeftPressed},
      {150, 260, true, true, HitResult::Outside},
  };
  for (const HitCase& c : cases) {
    cursorAt(c.cx, c.cy);
    buttons(c.left, c.right);
    // This hitTest asks the host for the cursor on each call, so position and buttons must be set
    // before it.
    EXPECT_EQ(hitTest(50.0F, 258.0F, 100.0F, 12.0F), c.result)
        << "cursor " << c.cx << "," << c.cy << " left " << c.left << " right " << c.right;
  }
}

// Every ordered comparison with NaN is false, so a test that asks whether the cursor is inside
// fails, while one that asks whether it is outside would let it through. The cursor at (60, 260)
// lies within the rectangle of the numbers given, so only the NaN can make the answer Outside.
TEST_F(HitTestTest, ANotANumberEdgeLeavesTheCursorOutside) {
  cursorAt(60, 260);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(hitTest(nan, 258.0F, 100.0F, 12.0F), HitResult::Outside);
  EXPECT_EQ(hitTest(50.0F, 258.0F, 100.0F, nan), HitResult::Outside);
}

// One row of the table: where the cursor is and what is pressed, then the box colour, the text
// colour and whether the click text reaches the input line.
struct LookCase {
  const char* what;
  bool inside, left, right;
  bool colored;  // drawColoredRow with dimmedText, else drawRow
  const char* box;
  const char* text;
  bool writes;
};

// A right press keeps the hover look and writes; a left press, alone or with the right, gives the
// look of a row not hovered and writes nothing. A coloured row differs only in its text, which
// turns to the hover colour when hovered.
TEST_F(RowTest, TheCursorAndTheButtonsChooseTheLookAndTheAction) {
  const LookCase cases[] = {
      {"outside", false, false, false, false, kNoColor, kEntry, false},
      {"hovered", true, false, false, false, kShade, kEntry, false},
      {"right", true, false, true, false, kShade, kEntry, true},
      {"left", true, true, false, false, kNoColor, kEntry, false},
      {"both", true, true, true, false, kNoColor, kEntry, false},
      {"outside, right", false, false, true, false, kNoColor, kEntry, false},
      {"dimmed outside", false, false, false, true, kNoColor, kDimmed, false},
      {"dimmed hovered", true, false, false, true, kShade, kHover, false},
      {"dimmed right", true, false, true, true, kShade, kHover, true},
      {"dimmed left", true, true, false, true, kNoColor, kDimmed, false},
      {"dimmed both", true, true, true, true, kNoColor, kDimmed, false},
  };
  for (const LookCase& c : cases) {
    // Each case draws in frame 0, so calls left from the case before would mix with its own.
    clearTrace();
    // The line starts with a text other than the click text, so a missing write and an unwanted
    // one both show.
    sim::game().editBox.text = "/x";
    cursorAt(c.inside ? 60 : 0, c.inside ? 260 : 0);
    buttons(c.left, c.right);
    // The row moves y on by its height, here 258 + 12 = 270, whatever the look.
    int y = 258;
    if (c.colored) {
      drawColoredRow(50, y, 100, 1, 0xFF464646, " abc", "/abc");
    } else {
      drawRow(50, y, 100, 1, " abc", "/abc");
    }
    std::vector<json> expected;
    if (c.writes) expected.push_back(setInputTextCall("/abc"));  // before the row is drawn
    addRow(expected, 50, 258, 100, 12, c.box, " abc", c.text);
    SCOPED_TRACE(c.what);
    expectCalls(trace().drawn(0), expected);
    EXPECT_EQ(sim::game().editBox.text, c.writes ? "/abc" : "/x");
    EXPECT_EQ(y, 270);
  }
}

// A font height and line count, with the box height and the step in y they should give.
struct AdvanceCase {
  float height;
  int lines;
  int boxHeight;
  int advance;
};

// The height is cut before it is multiplied: 12.7 with 2 lines steps 2 x 12 = 24, not trunc(25.4)
// = 25. The box stays one line high, 12, even when the row takes two.
TEST_F(RowTest, TheLineHeightIsTruncated) {
  const AdvanceCase cases[] = {
      {12.0F, 1, 12, 12},
      {12.7F, 1, 12, 12},
      {12.7F, 2, 12, 24},
      {12.5F, 1, 12, 12},
  };
  sim::game().cursor = {60, 105};  // on the row, so that its box is drawn
  for (const AdvanceCase& c : cases) {
    clearTrace();
    sim::game().font.height = c.height;
    int y = 100;
    drawRow(50, y, 100, c.lines, " a", "/a");
    EXPECT_EQ(y, 100 + c.advance) << c.height << " x " << c.lines;
    EXPECT_EQ(trace().calls("DrawBox").at(0).at("h"), c.boxHeight) << c.height;
  }
}

struct TextCase {
  std::string text;
  std::string shown;
};

// Percent signs come through unchanged because the text is not taken as a format, and a colour tag
// stays in the printed text. The 2046 and 2047 byte cases sit on both sides of the limit: the
// first is whole, the second loses one byte.
TEST_F(RowTest, TextsAreShownLiterallyUpTo2046Bytes) {
  const std::string long3000(3000, 'w');
  const std::string tagged = "{FFFFFFFF}a";
  const TextCase cases[] = {
      {" %s", " %s"},
      {" %d%n%%", " %d%n%%"},
      {tagged, tagged},
      {long3000, long3000.substr(0, 2046)},
      {std::string(2046, 'x'), std::string(2046, 'x')},
      {std::string(2047, 'x'), std::string(2046, 'x')},
  };
  for (const TextCase& c : cases) {
    clearTrace();
    int y = 258;
    drawColoredRow(50, y, 100, 1, 0xFF464646, c.text, "/a");
    EXPECT_EQ(trace().calls("Print").at(0).at("text"), c.shown) << c.text.size();
  }
}

// The old text is longer than each new one but the last, so a write that only overlaid it would
// leave a tail, such as "/abcvious". The empty text must clear the line, and each write is a
// single host call.
TEST_F(RowTest, SetInputTextLeavesExactlyTheText) {
  for (const std::string text : {"/abc", "", "%s", " hello world"}) {
    clearTrace();
    sim::game().editBox.text = "/previous";
    setInputText(text);
    EXPECT_EQ(sim::game().editBox.text, text);
    expectCalls(trace().drawn(0), {setInputTextCall(text)});
  }
}

}  // namespace
}  // namespace quorvel::test
