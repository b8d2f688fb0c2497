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
void drawRowWith(RowQueries& host, int x, int& y, int width, int lines, D3DCOLOR color,
                 D3DCOLOR hoverColor, const std::string& text, const ClickText& click) {
  const std::string& shown =
      text.size() <= kRowTextLimit
          ? text
          : composeHostText(cut, std::string_view(text).substr(0, kRowTextLimit));
  stFontInfo* font = host.font;
  if (font == nullptr) return;
  const float height = host.height;
  const auto xF = static_cast<float>(x);
  const auto yF = static_cast<float>(y);
  const HitResult hit = hitTest(host.cursor, xF, yF, static_cast<float>(width), height);
  D3DCOLOR boxColor = kInvisible;
  D3DCOLOR textColor = color;
  if (hit == HitResult::Hovered || hit == HitResult::RightPressed) {
    boxColor = settings.shade;
    textColor = hoverColor;
  }
  // The click lands before the row is drawn, so the next frame reads the new text.
  if (hit == HitResult::RightPressed) setInputText(click.head, click.tail);
  const int rowHeight = host.rowHeight;
  if (SFRender* render = host.render; render != nullptr)
    render->DrawBox(addPixels(x, -1), addPixels(y, 1), width, rowHeight, boxColor);
  font->Print(shown, textColor, xF, yF, false, false, kNoClipRect);
  y = addPixels(y, std::int64_t{rowHeight} * lines);
}

}  // namespace

RowQueries askRowQueries(stFontInfo* font, SFRender* render, float height) {
  return RowQueries{font, render, height, toPixel(height), askCursor()};
}

void drawRow(RowQueries& host, int x, int& y, int width, int lines, const std::string& text,
             const ClickText& click) {
  const D3DCOLOR entry = settings.entryText;
  drawRowWith(host, x, y, width, lines, entry, entry, text, click);
}

void drawColoredRow(RowQueries& host, int x, int& y, int width, int lines, D3DCOLOR color,
                    const std::string& text, const ClickText& click) {
  drawRowWith(host, x, y, width, lines, color, settings.hoverText, text, click);
}
