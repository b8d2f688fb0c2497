// The same-drawing limit: a recorded panel frame read into compact records, each query the frame
// needs asked once, then the same drawing calls made again from the records by straight code, a
// plain loop over the rows: the cheapest frame with the same drawing. The frame benchmarks time
// it beside the plugin's frame, once firstDifference() has found it to draw the same.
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

// A row's drawing: its box and its text.
struct RowCalls {
  BoxCall box;
  PrintCall print;
};

// A column's group: its header (DrawLength, then Print) when it has one, then its rows.
struct GroupCalls {
  bool hasHeader;
  LengthCall headerLength;
  PrintCall header;
  std::size_t endRow;  // the rows from the previous group's end to here
};

// The host objects a frame calls, as the recording names them, and the buttons it asks for.
struct FrameObjects {
  SAMPFUNCS* sf;
  SFGame* game;
  SFSAMP* samp;
  SFRender* render;
  stFontInfo* font;
  void* editBox;
  std::uintptr_t sampBase;
  std::uint8_t keyQueries;  // the distinct buttons asked, 0 to 2
  int keys[2];
};

// A command panel frame after its queries: the layout's lengths, the box, three title bars with
// their titles, two separators, the groups of the three columns, the footer.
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

// A recall panel frame after its queries: the measured texts, the box, the title bar and its
// title, the rows, the footer.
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

// Read from a frame the tap recorded; throw std::runtime_error naming the first drawing call that
// does not fit the panel's frame. The records point into `recording`, which must outlive them.
CommandFrameCalls readCommandFrame(const Recording& recording);
RecallFrameCalls readRecallFrame(const Recording& recording);

// Ask each query once (menu, host objects, input line and its text, font height, cursor, the
// buttons), then make the frame's drawing calls from the records, in order.
void issueFrame(const CommandFrameCalls& frame);
void issueFrame(const RecallFrameCalls& frame);

// Queries answer from state that no call of a frame changes (frames and window messages run on
// one thread, one at a time): only their set must match, not their number.
bool isQuery(HostOp op);

// Empty when both recordings make the same drawing calls in the same order (same op, object,
// integers, colours, bit-identical floats, byte-identical texts) and ask the same set of queries
// (op, object, key); otherwise the first difference, as text.
std::string firstDifference(const Recording& expected, const Recording& actual);

}  // namespace taphost
