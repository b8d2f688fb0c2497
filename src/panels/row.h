// The row primitives: one text row of a panel, lit under the cursor, writing its click text into
// the input line on a right click, and moving the caller's running row position down. Called by
// both panels for every entry.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "host/sampfuncs.h"
#include "panels/hit_test.h"

// A row shows at most this many bytes of its text.
constexpr std::size_t kRowTextLimit = 2046;

// What a right click on a row writes: head followed by tail. Composed only when the click
// happens, so that the rows of a frame without one copy nothing for it.
struct ClickText {
  ClickText(const char* whole) : head(whole) {}
  ClickText(std::string_view whole) : head(whole) {}
  ClickText(std::string_view first, std::string_view second) : head(first), tail(second) {}
  std::string_view head;
  std::string_view tail;
};

// What every row of a frame asks of the host, asked once by the panel before its rows and
// handed to each (the answers cannot change within a frame).
struct RowQueries {
  stFontInfo* font;  // null: rows draw nothing
  SFRender* render;  // null: rows print without their box
  float height;      // the font's line height
  int rowHeight;     // and in whole pixels
  CursorQuery cursor;
};

// The queries with the panel's own font, renderer and line height, and the cursor asked.
RowQueries askRowQueries(stFontInfo* font, SFRender* render, float height);

// What the rows of one column share: their left edge and width, and whether the cursor is across
// them (the x half of the hit test). Worked out once per column, as no row changes any of it.
struct RowColumn {
  float x;      // the text's left edge
  int boxLeft;  // the hover box's, a pixel left of the text
  int width;
  bool cursorAcross;
};

// The column whose rows start at `x`, `width` wide, against the cursor the panel asked.
RowColumn rowColumn(const RowQueries& queries, int x, int width);

// An entry that matches what was typed: entryText, lit with a shade box under the cursor. `text`
// goes to the host as it is when it fits the row's limit, so a caller's kept buffer is not copied.
void drawRow(RowQueries& queries, const RowColumn& column, int& y, int lines,
             const std::string& text, const ClickText& click);
// Any other entry: `color`, turning hoverText under the cursor.
void drawColoredRow(RowQueries& queries, const RowColumn& column, int& y, int lines, D3DCOLOR color,
                    const std::string& text, const ClickText& click);
