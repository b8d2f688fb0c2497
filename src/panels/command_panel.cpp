// The command panel: box, title row, separators, the three columns and the credits footer.
#include "panels/command_panel.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "host/host_handles.h"
#include "host/samp_memory.h"
#include "panels/credits.h"
#include "panels/host_text.h"
#include "panels/match.h"
#include "panels/palette.h"
#include "panels/pixels.h"
#include "panels/row.h"

namespace {

constexpr std::uint32_t kDrop = 45;     // px, chat anchor down to the panel's top
constexpr int kLeft = 45;               // px, the panel's left edge
constexpr int kSampRowLeft = 50;        // px, "SA-MP" rows' left edge
constexpr float kColumnOrigin = 50.0F;  // px, where column positions are counted from
constexpr float kBoxExtra = 5.0F;       // px, box width and height beyond the table
constexpr float kBarExtra = 2.0F;       // px, title bars beyond the line height
constexpr float kTitleDrop = 1.0F;      // px, titles below the panel's top
constexpr float kRowTopExtra = 1.0F;    // px, row top beyond the line height
constexpr float kFooterGap = 2.0F;      // px, last content row down to the footer
constexpr int kSeparatorInset = 1;      // px, separators start below the row top
constexpr float kSeparatorInsetF = 1.0F;
constexpr int kBorder = 1;       // px
constexpr int kLineWidth = 1;    // px
constexpr int kCleoBarLead = 1;  // px, the "CLEO" bar starts this far left, and is this much wider

// Names of the registry columns are composed in a buffer of 512 bytes: 511 and the terminator.
constexpr std::size_t kNameLimit = 511;

// Kept buffers, see host_text.h.
std::string header;
std::string shown;

// The layout of one call: the column widths and what follows from them.
struct Layout {
  float sampWidth;  // A
  float sfWidth;    // B
  float cleoWidth;  // C
  float height;     // H
  int rows;         // N
  int top;          // Y0
  int rowTop;       // T
};

// One command row; `name` is shown after an indenting space and written after a slash.
void drawCommandRow(int x, int& y, int width, std::string_view name, std::string_view typed) {
  composeHostText(shown, " ", name);
  const ClickText click("/", name);
  if (beginsWith(name, typed)) {
    drawRow(x, y, width, 1, shown, click);
  } else {
    drawColoredRow(x, y, width, 1, PanelPalette::dimmedText, shown, click);
  }
}

// Where a group header of `length` pixels starts, centred on its column; the sums run in the
// order that the float rounding of the layout depends on.
float sfHeaderX(const Layout& l, float length) {
  return l.sfWidth / 2.0F - length / 2.0F + l.sampWidth + kColumnOrigin;
}
float cleoHeaderX(const Layout& l, float length) {
  return l.cleoWidth / 2.0F - length / 2.0F + l.sampWidth + kColumnOrigin + l.sfWidth;
}

// A registry column: each group's header, then its command rows.
void drawGroups(const std::vector<CommandGroup>& groups, const Layout& layout,
                float (*headerX)(const Layout&, float), int rowLeft, int rowWidth,
                std::string_view typed) {
  stFontInfo* font = hostHandles.font;
  int y = layout.rowTop;
  for (const CommandGroup& group : groups) {
    composeHostText(header, std::string_view(group.name).substr(0, kNameLimit));
    font->Print(header, PanelPalette::accent,
                roundHalfUp(headerX(layout, font->DrawLength(header, false))),
                static_cast<float>(y), true, false, kNoClipRect);
    y = clampPixel(std::int64_t{y} + toPixel(roundHalfUp(layout.height)));
    for (const std::string& command : group.commands) {
      drawCommandRow(rowLeft, y, rowWidth, std::string_view(command).substr(0, kNameLimit), typed);
    }
  }
}

void drawTitles(const Layout& l, SFRender* render, stFontInfo* font) {
  static const std::string sampTitle("SA-MP");
  static const std::string sfTitle("SF Plugins");
  static const std::string cleoTitle("CLEO");
  const int barHeight = toPixel(roundHalfUp(l.height + kBarExtra));
  const float titleY = static_cast<float>(l.top) + kTitleDrop;

  render->DrawBox(kLeft, l.top, toPixel(roundHalfUp(l.sampWidth + kBoxExtra)), barHeight,
                  PanelPalette::accent);
  font->PrintShadow(
      sampTitle, PanelPalette::titleText,
      roundHalfUp(l.sampWidth / 2.0F - font->DrawLength(sampTitle, false) / 2.0F + kColumnOrigin),
      titleY, true, false, kNoClipRect);

  render->DrawBox(toPixel(roundHalfUp(l.sampWidth + kColumnOrigin)), l.top, toPixel(l.sfWidth),
                  barHeight, PanelPalette::accent);
  font->Print(sfTitle, PanelPalette::titleText,
              roundHalfUp(l.sfWidth / 2.0F - font->DrawLength(sfTitle, false) / 2.0F + l.sampWidth +
                          kColumnOrigin),
              titleY, true, false, kNoClipRect);

  render->DrawBox(
      clampPixel(std::int64_t{toPixel(roundHalfUp(l.sampWidth + kColumnOrigin + l.sfWidth))} -
                 kCleoBarLead),
      l.top, clampPixel(std::int64_t{toPixel(roundHalfUp(l.cleoWidth))} + kCleoBarLead), barHeight,
      PanelPalette::accent);
  font->Print(cleoTitle, PanelPalette::titleText,
              roundHalfUp(l.cleoWidth / 2.0F - font->DrawLength(cleoTitle, false) / 2.0F +
                          l.sampWidth + kColumnOrigin + l.sfWidth),
              titleY, true, false, kNoClipRect);
}

}  // namespace

void drawCommandPanel(std::string_view inputText) {
  SAMPFUNCS& sf = *hostHandles.sampfuncs;
  stFontInfo* font = hostHandles.font;
  SFSAMP* samp = sf.getSAMP();
  SFRender* render = sf.getRender();
  if (font == nullptr || samp == nullptr || render == nullptr) return;
  const stChatInfo* chat = samp->getChat();
  const stInputInfo* input = samp->getInput();
  if (chat == nullptr || input == nullptr) return;
  // Unsigned, as the record holds it; the renderer takes the same bits as a signed pixel.
  const auto top = static_cast<int>(samp::chatAnchor(chat) + kDrop);
  const std::string_view typed = inputText.substr(1);
  if (typed.find(' ') != std::string_view::npos) return;

  Layout l{};
  l.sampWidth = commandCatalog.sampWidth;
  l.sfWidth = commandCatalog.sfWidth;
  l.cleoWidth = commandCatalog.cleoWidth;
  l.height = font->DrawHeight();
  l.rows = commandCatalog.tableRows;
  l.top = top;
  const auto topF = static_cast<float>(top);

  render->DrawBorderedBox(kLeft, top,
                          toPixel(roundHalfUp(l.sampWidth + l.sfWidth + l.cleoWidth + kBoxExtra)),
                          toPixel(roundHalfUp(l.height * static_cast<float>(l.rows) + kBoxExtra)),
                          PanelPalette::panelBackground, kBorder, PanelPalette::panelBackground);
  drawTitles(l, render, font);

  l.rowTop = toPixel(topF + l.height + kRowTopExtra);
  const int separatorEnd = toPixel(l.height * static_cast<float>(l.rows - 1) +
                                   static_cast<float>(l.rowTop) + kSeparatorInsetF);
  const int firstSeparator = toPixel(l.sampWidth + kColumnOrigin);
  const int secondSeparator = toPixel(l.sampWidth + kColumnOrigin + l.sfWidth);
  const int separatorStart = clampPixel(std::int64_t{l.rowTop} + kSeparatorInset);
  render->DrawLine(firstSeparator, separatorStart, firstSeparator, separatorEnd, kLineWidth,
                   PanelPalette::shade);
  render->DrawLine(secondSeparator, separatorStart, secondSeparator, separatorEnd, kLineWidth,
                   PanelPalette::shade);

  const std::uint32_t sampCount = samp::commandCount(input);
  int y = l.rowTop;
  for (std::uint32_t slot = 0; slot < sampCount; ++slot) {
    drawCommandRow(kSampRowLeft, y, toPixel(l.sampWidth), samp::commandName(input, slot), typed);
  }
  drawGroups(commandCatalog.sfGroups, l, sfHeaderX, firstSeparator, toPixel(l.sfWidth), typed);
  drawGroups(commandCatalog.cleoGroups, l, cleoHeaderX, secondSeparator, toPixel(l.cleoWidth),
             typed);

  static const std::string footer(kCreditsTagged);
  font->Print(footer, PanelPalette::entryText,
              roundHalfUp(l.sampWidth + l.sfWidth + l.cleoWidth / 2.0F -
                          font->DrawLength(footer, true) / 2.0F + kColumnOrigin),
              static_cast<float>(l.rowTop) +
                  roundHalfUp(l.height * static_cast<float>(l.rows - 2) + kFooterGap),
              false, false, kNoClipRect);
}
