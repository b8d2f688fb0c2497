// The row primitives.
#include "panels/row.h"

#include <string>

#include "host/host_handles.h"
#include "panels/hit_test.h"
#include "panels/host_text.h"
#include "panels/input_line.h"
#include "panels/palette.h"
#include "panels/pixels.h"
#include "settings/settings.h"

namespace {

// The row's text is handed over as given, never as a format: a '%' is shown as a '%'.
void drawRowWith(int x, int& y, int width, int lines, D3DCOLOR color, D3DCOLOR hoverColor,
                 const std::string& text, const ClickText& click) {
  static std::string cut;  // kept buffer, see host_text.h
  const std::string& shown =
      text.size() <= kRowTextLimit
          ? text
          : composeHostText(cut, std::string_view(text).substr(0, kRowTextLimit));
  stFontInfo* font = hostHandles.font;
  if (font == nullptr) return;
  const float height = font->DrawHeight();
  const HitResult hit =
      hitTest(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), height);
  D3DCOLOR boxColor = kInvisible;
  D3DCOLOR textColor = color;
  if (hit == HitResult::Hovered || hit == HitResult::RightPressed) {
    boxColor = settings.shade;
    textColor = hoverColor;
  }
  // The click lands before the row is drawn, so the next frame reads the new text.
  if (hit == HitResult::RightPressed) setInputText(click.head, click.tail);
  const int rowHeight = toPixel(height);
  if (SFRender* render = hostHandles.sampfuncs->getRender(); render != nullptr)
    render->DrawBox(addPixels(x, -1), addPixels(y, 1), width, rowHeight, boxColor);
  font->Print(shown, textColor, static_cast<float>(x), static_cast<float>(y), false, false,
              kNoClipRect);
  y = addPixels(y, std::int64_t{rowHeight} * lines);
}

}  // namespace

void drawRow(int x, int& y, int width, int lines, const std::string& text, const ClickText& click) {
  const D3DCOLOR entry = settings.entryText;
  drawRowWith(x, y, width, lines, entry, entry, text, click);
}

void drawColoredRow(int x, int& y, int width, int lines, D3DCOLOR color, const std::string& text,
                    const ClickText& click) {
  drawRowWith(x, y, width, lines, color, settings.hoverText, text, click);
}
