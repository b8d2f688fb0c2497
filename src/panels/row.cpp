// The row primitives.
#include "panels/row.h"

#include <string>

#include "panels/hit_test.h"
#include "panels/host_text.h"
#include "panels/input_line.h"
#include "panels/palette.h"
#include "panels/pixels.h"
#include "settings/settings.h"

namespace {

// Kept buffer, see host_text.h; at namespace scope, so that no row checks a guard for it.
std::string cut;

// The row's text is handed over as given, never as a format: a '%' is shown as a '%'.
void drawRowWith(RowQueries& queries, const RowColumn& column, int& y, int lines, D3DCOLOR color,
                 D3DCOLOR hoverColor, const std::string& text, const ClickText& click) {
  const std::string& shown =
      text.size() <= kRowTextLimit
          ? text
          : composeHostText(cut, std::string_view(text).substr(0, kRowTextLimit));
  stFontInfo* font = queries.font;
  if (font == nullptr) return;
  const auto yF = static_cast<float>(y);
  const HitResult hit = hitTestRow(queries.cursor, column.cursorAcross, yF, queries.height);
  D3DCOLOR boxColor = kInvisible;
  D3DCOLOR textColor = color;
  if (hit == HitResult::Hovered || hit == HitResult::RightPressed) {
    boxColor = settings.shade;
    textColor = hoverColor;
  }
  // The click lands before the row is drawn, so the next frame reads the new text.
  if (hit == HitResult::RightPressed) setInputText(click.head, click.tail);
  const int rowHeight = queries.rowHeight;
  // A box of alpha 0 shows nothing: not drawn.
  if (SFRender* render = queries.render; render != nullptr && visible(boxColor))
    render->DrawBox(column.boxLeft, addPixels(y, 1), column.width, rowHeight, boxColor);
  font->Print(shown, textColor, column.x, yF, false, false, kNoClipRect);
  y = lines == 1 ? addPixels(y, rowHeight) : addPixels(y, std::int64_t{rowHeight} * lines);
}

}  // namespace

RowQueries askRowQueries(stFontInfo* font, SFRender* render, float height) {
  return RowQueries{font, render, height, toPixel(height), askCursor()};
}

RowColumn rowColumn(const RowQueries& queries, int x, int width) {
  const auto xF = static_cast<float>(x);
  return RowColumn{xF, addPixels(x, -1), width,
                   acrossColumn(queries.cursor, xF, static_cast<float>(width))};
}

void drawRow(RowQueries& queries, const RowColumn& column, int& y, int lines,
             const std::string& text, const ClickText& click) {
  const D3DCOLOR entry = settings.entryText;
  drawRowWith(queries, column, y, lines, entry, entry, text, click);
}

void drawColoredRow(RowQueries& queries, const RowColumn& column, int& y, int lines, D3DCOLOR color,
                    const std::string& text, const ClickText& click) {
  drawRowWith(queries, column, y, lines, color, settings.hoverText, text, click);
}
