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

// A line of a panel's rows: its box, when one is drawn (a lit row's; a box of alpha 0 is not),
// and its text. A group header, a "+K more" line and the footer are lines without a box.
struct RowCalls {
  bool hasBox;
  BoxCall box;
  PrintCall print;
};

// The host objects a frame calls, as the recording names them, the buttons it asks for and the
// texts it measures (DrawLength is a query: the one font never changes, so each text's length
// is asked once).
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
  std::vector<LengthCall> lengths;  // each text measured, once
};

// A command panel frame after its queries: the box, three title bars with their titles, two
// separators, then the lines of the three columns (headers, rows, "+K more") and the footer, as
// far as they show on the screen.
struct CommandFrameCalls {
  FrameObjects objects;
  BorderedBoxCall box;
  BoxCall bars[3];
  PrintCall titles[3];  // the first a PrintShadow
  LineCall separators[2];
  std::vector<RowCalls> rows;
};

// A recall panel frame after its queries: the box, the title bar and its title, the rows and the
// footer, as far as they show.
struct RecallFrameCalls {
  FrameObjects objects;
  BorderedBoxCall box;
  BoxCall bar;
  PrintCall title;  // a PrintShadow
  std::vector<RowCalls> rows;
};

// Read from a frame the tap recorded; throw std::runtime_error naming the first drawing call that
// does not fit the panel's frame. The records point into `recording`, which must outlive them.
CommandFrameCalls readCommandFrame(const Recording& recording);
RecallFrameCalls readRecallFrame(const Recording& recording);

// Ask each query once (menu, host objects, input line and its text, font height, each text's
// length, cursor, the buttons), then make the frame's drawing calls from the records, in order.
void issueFrame(const CommandFrameCalls& frame);
void issueFrame(const RecallFrameCalls& frame);

// Queries answer from state that no call of a frame changes (frames and window messages run on
// one thread, one at a time): only their set must match, not their number. DrawLength is one:
// the plugin's one font never changes.
bool isQuery(HostOp op);

// Empty when both recordings make the same drawing calls in the same order (same op, object,
// integers, colours, bit-identical floats, byte-identical texts) and ask the same set of queries
// (op, object, key); otherwise the first difference, as text.
std::string firstDifference(const Recording& expected, const Recording& actual);

}  // namespace taphost
