// The mouse against a rectangle: whether the cursor is inside and which button the host reports.
// Called by the row primitives for every row: the panels ask the cursor once a frame
// (askCursor), test its x once per column and hand both to each row; the buttons are asked once,
// for the first row it is in.
#pragma once

#include "host/sampfuncs.h"

enum class HitResult : int {
  Outside = 0,       // the cursor is not inside
  Hovered = 1,       // inside, no button pressed
  LeftPressed = 3,   // inside, left button pressed (with or without the right one)
  RightPressed = 6,  // inside, right button pressed and the left one not
};

// The host's answers for one frame's hit tests: none of them can change within a frame (frames
// and window messages run on one thread, one at a time).
struct CursorQuery {
  SFGame* game;       // null: no cursor to ask, every rectangle outside
  float x, y;         // the cursor
  bool buttonsAsked;  // `inside` holds the buttons' answer
  HitResult inside;   // what a rectangle the cursor is inside reads
};

CursorQuery askCursor();

// The rule, every edge open: x < cursor x < x + width, y - 1 < cursor y < y + height, as floats,
// in two halves for rows that share their left edge and width: whether the cursor is across them
// (the x part), asked once per column, then each row's y part. The buttons are asked only when
// the cursor is inside, left first.
bool acrossColumn(const CursorQuery& cursor, float x, float width);
HitResult hitTestRow(CursorQuery& cursor, bool across, float y, float height);
