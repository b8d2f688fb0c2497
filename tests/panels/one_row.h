// A row or a hit test on its own, every host query asked for it: what the row tests call, where a
// panel asks once a frame (askRowQueries, askCursor) and hands the answers to each of its rows.
#pragma once

#include <string>

#include "host/plugin_handles.h"
#include "panels/hit_test.h"
#include "panels/row.h"

inline RowQueries askForOneRow() {
  stFontInfo* font = pluginHandles.font;  // its height asked only when there is a font
  return askRowQueries(font, pluginHandles.sampfuncs->getRender(),
                       font != nullptr ? font->DrawHeight() : 0.0F);
}

inline void drawRow(int x, int& y, int width, int lines, const std::string& text,
                    const ClickText& click) {
  RowQueries queries = askForOneRow();
  drawRow(queries, rowColumn(queries, x, width), y, lines, text, click);
}

inline void drawColoredRow(int x, int& y, int width, int lines, D3DCOLOR color,
                           const std::string& text, const ClickText& click) {
  RowQueries queries = askForOneRow();
  drawColoredRow(queries, rowColumn(queries, x, width), y, lines, color, text, click);
}

// The hit test of one rectangle, its two halves in turn.
inline HitResult hitTest(float x, float y, float width, float height) {
  CursorQuery cursor = askCursor();
  return hitTestRow(cursor, acrossColumn(cursor, x, width), y, height);
}
