// The direct limit: a recorded panel frame read into compact records, and the same host calls
// made again from them by straight code, a plain loop over the rows: the cheapest frame with the
// same drawing, no dispatch per call, only each call's recorded arguments loaded. The frame
// benchmarks time it beside the plugin's frame, once firstDifference() has found it equal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/sampfuncs.h"
#include "tap_host/host_call.h"

namespace taphost {

struct LengthCall {
  const std::string* text;
  bool colorTagged;
};

struct PrintCall {
  const std::string* text;
  D3DCOLOR color;
  float x;
  float y;
  bool a;
  bool b;
};

struct BoxCall {
  int x, y, w, h;
  D3DCOLOR color;
};

struct BorderedBoxCall {
  int x, y, w, h;
  D3DCOLOR fill;
  int borderWidth;
  D3DCOLOR borderColor;
};

struct LineCall {
  int x1, y1, x2, y2, width;
  D3DCOLOR color;
};

// A row's calls: height, cursor, the buttons when the cursor is inside, its box and its text.
struct RowCalls {
  BoxCall box;
  PrintCall print;
  std::uint8_t keyQueries;  // isKeyPressed calls, 0 to 2, with the keys below
  int keys[2];
};

// A column's group: its header (DrawLength, then Print) when it has one, then its rows.
struct GroupCalls {
  bool hasHeader;
  LengthCall headerLength;
  PrintCall header;
  std::size_t endRow;  // the rows from the previous group's end to here
};

// The host objects a frame calls, as the recording names them.
struct FrameObjects {
  SAMPFUNCS* sf;
  SFGame* game;
  SFSAMP* samp;
  SFRender* render;
  stFontInfo* font;
  void* editBox;
  std::uintptr_t sampBase;
};

// A command panel frame: the frame hook's opening (menu, input line, its text), the layout's
// height, chat and lengths, the box, three title bars with their titles, two separators, the
// groups of the three columns, the footer, the hook's closing (menu, dialog).
struct CommandFrameCalls {
  FrameObjects objects;
  std::vector<LengthCall> lengths;
  BorderedBoxCall box;
  BoxCall bars[3];
  PrintCall titles[3];  // the first a PrintShadow
  LineCall separators[2];
  std::vector<GroupCalls> groups;
  std::vector<RowCalls> rows;
  PrintCall footer;
};

// A recall panel frame: the hook's opening, input, chat, height and the measured texts, the box,
// the title bar and its title, the rows, the footer, the hook's closing.
struct RecallFrameCalls {
  FrameObjects objects;
  std::vector<LengthCall> lengths;
  BorderedBoxCall box;
  BoxCall bar;
  LengthCall titleLength;
  PrintCall title;  // a PrintShadow
  std::vector<RowCalls> rows;
  LengthCall footerLength;
  PrintCall footer;
};

// Read from a frame the tap recorded; throw std::runtime_error naming the first call that does
// not fit the panel's frame. The records point into `recording`, which must outlive them.
CommandFrameCalls readCommandFrame(const Recording& recording);
RecallFrameCalls readRecallFrame(const Recording& recording);

// Make the frame's host calls from the records, in order.
void issueFrame(const CommandFrameCalls& frame);
void issueFrame(const RecallFrameCalls& frame);

// Empty when both recordings hold the same calls in the same order with the same arguments and
// texts; otherwise the first difference, as text.
std::string firstDifference(const Recording& expected, const Recording& actual);

}  // namespace taphost
