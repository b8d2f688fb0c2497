// The recall panel: the title bar, the box, the recall rows and the credits footer.
#include "panels/recall_panel.h"

#include <cstdint>
#include <string>

#include "host/plugin_handles.h"
#include "host/samp_memory.h"
#include "panels/credits.h"
#include "panels/host_text.h"
#include "panels/kept_rows.h"
#include "panels/match.h"
#include "panels/palette.h"
#include "panels/pixels.h"
#include "panels/placement.h"
#include "panels/row.h"
#include "panels/screen_edge.h"
#include "settings/settings.h"

namespace {

constexpr char kTitle[] = "Recalls:";
constexpr int kPanelMargin = 25;  // px, panel width beyond the widest text
constexpr int kRowMargin = 20;    // px, row width beyond the widest text

int roundedLength(stFontInfo* font, const std::string& text) {
  return toPixel(roundHalfUp(font->DrawLength(text, false)));
}

}  // namespace

// Flattened as the command panel is (docs/performance.md).
[[gnu::flatten]] void drawRecallPanel(std::string_view inputText, KeptRecallLines& keptLines,
                                      KeptCredits& keptCredits) {
  SAMPFUNCS& sf = *pluginHandles.sampfuncs;
  stFontInfo* font = pluginHandles.font;
  SFSAMP* samp = sf.getSAMP();
  SFRender* render = sf.getRender();
  // A host object the panel reads that is missing in this frame: no panel.
  if (font == nullptr || samp == nullptr || render == nullptr) return;
  const stInputInfo* input = samp->getInput();
  const stChatInfo* chat = samp->getChat();
  if (input == nullptr || chat == nullptr) return;
  const int top = panelTop(samp::chatAnchor(chat));
  const auto topF = static_cast<float>(top);
  const std::int32_t count = samp::recallCount(input);
  const float height = font->DrawHeight();
  const int rowPitch = toPixel(roundHalfUp(height));

  static const std::string title(kTitle);
  const KeptCredits& footer = credits(keptCredits);
  const std::string& creditsTagged = footer.tagged;

  // The lines composed as kept, for both passes.
  const KeptRecallLines& kept = recallLines(keptLines, input, count);
  int widest = toPixel(roundHalfUp(footer.plainLength));
  for (std::int32_t slot = 0; slot < count; ++slot) {
    const std::string& measured = kept.lines[slot];
    if (font->DrawLength(measured, false) > static_cast<float>(widest)) {
      widest = roundedLength(font, measured);
    }
  }
  if (font->DrawLength(title, false) > static_cast<float>(widest)) {
    widest = roundedLength(font, title);
  }
  // Texts are centred on kRowLeft + half, half in whole pixels rounded toward zero.
  const int half = widest / 2;
  const auto halfF = static_cast<float>(half);

  const int panelWidth = addPixels(widest, kPanelMargin);
  const int rowWidth = addPixels(widest, kRowMargin);
  // The box starts below the title bar and is as much taller than its rows as the bar is. A box
  // of alpha 0 is not drawn.
  if (visible(settings.panelBackground))
    render->DrawBorderedBox(kPanelLeft, toPixel(topF + roundHalfUp(height) + kBarExtraF),
                            panelWidth, addPixels(kBarExtra, std::int64_t{count + 1} * rowPitch),
                            settings.panelBackground, kPanelBorder, settings.panelBackground);
  if (visible(settings.accent))
    render->DrawBox(kPanelLeft, top, panelWidth, toPixel(roundHalfUp(height) + kBarExtraF),
                    settings.accent);
  font->PrintShadow(title, settings.titleText,
                    centredX(halfF, font->DrawLength(title, false), kRowLeftF), topF, true, false,
                    kNoClipRect);

  // One pixel above the bar's lower edge: the first row's hover box starts at the box's top.
  int y = toPixel(roundHalfUp(height + 1.0F) + topF);
  RowQueries queries = askRowQueries(font, render, height);
  const RowColumn column = rowColumn(queries, kRowLeft, rowWidth);
  const ScreenEdge edge = screenEdge(queries.rowHeight);
  const MatchRule rule = matchRule(settings);
  for (std::int32_t slot = 0; slot < count; ++slot) {
    if (belowScreen(edge, y)) break;  // and every row after it
    const std::string_view line = kept.lines[slot];
    const std::string& shown = kept.shown[slot];
    if (matches(line, inputText, rule)) {
      drawRow(queries, column, y, 1, shown, line);
    } else {
      drawColoredRow(queries, column, y, 1, settings.dimmedText, shown, line);
    }
  }

  // Centred by the plain text's width: the tags take no room on screen.
  if (belowScreen(edge, y)) return;
  font->Print(creditsTagged, settings.entryText, centredX(halfF, footer.plainLength, kRowLeftF),
              static_cast<float>(y), false, false, kNoClipRect);
}
