// The command panel: box, title row, separators, the three columns and the credits footer.
#include "panels/command_panel.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "host/host_handles.h"
#include "host/samp_memory.h"
#include "panels/credits.h"
#include "panels/host_text.h"
#include "panels/kept_rows.h"
#include "panels/match.h"
#include "panels/palette.h"
#include "panels/pixels.h"
#include "panels/placement.h"
#include "panels/row.h"
#include "panels/shown_lines.h"
#include "settings/settings.h"

namespace {

constexpr float kBoxExtra = 5.0F;     // px, box width and height beyond the table
constexpr float kTitleDrop = 1.0F;    // px, titles below the panel's top
constexpr float kRowTopExtra = 1.0F;  // px, row top beyond the line height
constexpr float kFooterGap = 2.0F;    // px, last content row down to the footer
constexpr int kSeparatorInset = 1;    // px, separators start below the row top and end below
constexpr float kSeparatorInsetF = static_cast<float>(kSeparatorInset);  // the last row's top
constexpr int kLineWidth = 1;                                            // px
constexpr int kCleoBarLead = 1;  // px, the "CLEO" bar starts this far left, and is this much wider

constexpr int kTitleAndFooterRows = 2;  // rows of the table beyond its tallest column

// Kept buffers, see host_text.h.
std::string header;
std::string longRow;  // a registry row cut to what it shows
std::string moreLine;

// Everything the panel places in a frame, worked out before the first call draws. The float sums
// keep the order that the layout's rounding depends on.
struct CommandLayout {
  float lineHeight;  // the font's
  float sampWidth;   // the columns', from the catalogue
  float sfWidth;
  float cleoWidth;
  int rows;  // the tallest column's, with the title row and the footer
  int top;   // the box's and the title bars'
  int boxWidth;
  int boxHeight;
  int barHeight;  // every title bar's
  float titleY;
  int sampBarWidth;
  float sampTitleX;
  int sfBarLeft;
  int sfBarWidth;
  float sfTitleX;
  int cleoBarLeft;
  int cleoBarWidth;
  float cleoTitleX;
  int rowTop;           // every column's first row
  int headerAdvance;    // how far a group's header moves its column down
  int sfLeft;           // the "SF Plugins" column: its separator and its rows
  int cleoLeft;         // the "CLEO" column, likewise
  int separatorTop;     // both separators'
  int separatorBottom;  // the last row's top, and the inset below it
  int sampRowWidth;
  int sfRowWidth;
  int cleoRowWidth;
  float footerX;
  float footerY;
};

// Worked out from the catalogue, the font and the chat anchor as they are in this frame.
CommandLayout layOut(std::uint32_t chatAnchor, int rows, const std::string& sampTitle,
                     const std::string& sfTitle, const std::string& cleoTitle,
                     const std::string& footer) {
  stFontInfo* font = hostHandles.font;
  const CommandCatalog& catalog = commandCatalog;
  CommandLayout layout{};
  layout.lineHeight = font->DrawHeight();
  layout.sampWidth = catalog.sampWidth;
  layout.sfWidth = catalog.sfWidth;
  layout.cleoWidth = catalog.cleoWidth;
  layout.rows = rows;
  layout.top = panelTop(chatAnchor);
  const auto topF = static_cast<float>(layout.top);
  layout.boxWidth =
      toPixel(roundHalfUp(layout.sampWidth + layout.sfWidth + layout.cleoWidth + kBoxExtra));
  layout.boxHeight =
      toPixel(roundHalfUp(layout.lineHeight * static_cast<float>(layout.rows) + kBoxExtra));

  layout.barHeight = toPixel(roundHalfUp(layout.lineHeight + kBarExtraF));
  layout.titleY = topF + kTitleDrop;
  layout.sampBarWidth = toPixel(roundHalfUp(layout.sampWidth + kBoxExtra));
  layout.sampTitleX =
      roundHalfUp(layout.sampWidth / 2.0F - font->DrawLength(sampTitle, false) / 2.0F + kRowLeftF);
  layout.sfBarLeft = toPixel(roundHalfUp(layout.sampWidth + kRowLeftF));
  layout.sfBarWidth = toPixel(layout.sfWidth);
  layout.sfTitleX = roundHalfUp(layout.sfWidth / 2.0F - font->DrawLength(sfTitle, false) / 2.0F +
                                layout.sampWidth + kRowLeftF);
  layout.cleoBarLeft =
      addPixels(toPixel(roundHalfUp(layout.sampWidth + kRowLeftF + layout.sfWidth)), -kCleoBarLead);
  layout.cleoBarWidth = addPixels(toPixel(roundHalfUp(layout.cleoWidth)), kCleoBarLead);
  layout.cleoTitleX =
      roundHalfUp(layout.cleoWidth / 2.0F - font->DrawLength(cleoTitle, false) / 2.0F +
                  layout.sampWidth + kRowLeftF + layout.sfWidth);

  layout.rowTop = toPixel(topF + layout.lineHeight + kRowTopExtra);
  layout.headerAdvance = toPixel(roundHalfUp(layout.lineHeight));
  layout.sfLeft = toPixel(layout.sampWidth + kRowLeftF);
  layout.cleoLeft = toPixel(layout.sampWidth + kRowLeftF + layout.sfWidth);
  layout.separatorTop = addPixels(layout.rowTop, kSeparatorInset);
  layout.separatorBottom = toPixel(layout.lineHeight * static_cast<float>(layout.rows - 1) +
                                   static_cast<float>(layout.rowTop) + kSeparatorInsetF);
  layout.sampRowWidth = toPixel(layout.sampWidth);
  layout.sfRowWidth = toPixel(layout.sfWidth);
  layout.cleoRowWidth = toPixel(layout.cleoWidth);

  layout.footerX = roundHalfUp(layout.sampWidth + layout.sfWidth + layout.cleoWidth / 2.0F -
                               font->DrawLength(footer, true) / 2.0F + kRowLeftF);
  layout.footerY =
      static_cast<float>(layout.rowTop) +
      roundHalfUp(layout.lineHeight * static_cast<float>(layout.rows - 2) + kFooterGap);
  return layout;
}

// One column's command rows from `first` to `last`, each an indenting space and a name, as far as
// the filter shows them and the column has lines left; a click writes the whole name after a
// slash. kNarrowed: the filter may hide a row or cut the column; without it every row is drawn,
// and the loop asks neither. Not inlined, so that its loop keeps the row's values in registers.
template <bool kNarrowed>
[[gnu::noinline, gnu::flatten]] void drawCommandRows(RowQueries& host, const RowColumn& column,
                                                     const std::string* first,
                                                     const std::string* last, int& y,
                                                     const TableFilter& filter, ColumnRun& run) {
  // Local copies, which no host call can change, so the loop need not read them again after each.
  RowQueries rowHost = host;
  const RowColumn rowColumn = column;
  const TableFilter rowFilter = filter;
  ColumnRun rowRun = run;
  int rowY = y;
  for (const std::string* row = first; row != last; ++row) {
    const std::string_view name = rowCommand(*row);
    if (kNarrowed) {
      if (!shows(rowFilter, name)) continue;
      if (!takeLine(rowRun)) break;
    }
    const std::string& shown =
        row->size() <= 1 + kShownNameLimit ? *row : composeHostText(longRow, rowShown(*row));
    const ClickText click("/", name);
    if (beginsWith(name, rowFilter.typed)) {
      drawRow(rowHost, rowColumn, rowY, 1, shown, click);
    } else {
      drawColoredRow(rowHost, rowColumn, rowY, 1, settings.dimmedText, shown, click);
    }
    if (kNarrowed) --rowRun.commandsLeft;
  }
  if (!kNarrowed) {
    const auto drawn = static_cast<int>(last - first);
    rowRun.linesLeft -= drawn;
    rowRun.commandsLeft -= drawn;
  }
  host.cursor = rowHost.cursor;
  run = rowRun;
  y = rowY;
}

// The loop for this frame's filter: the narrowing one only where the player's settings narrow.
void drawCommandRows(RowQueries& host, const RowColumn& column, const std::string* first,
                     const std::string* last, int& y, const TableFilter& filter, ColumnRun& run) {
  if (narrows(filter)) {
    drawCommandRows<true>(host, column, first, last, y, filter, run);
  } else {
    drawCommandRows<false>(host, column, first, last, y, filter, run);
  }
}

// The lines the "SA-MP" column shows: its commands in the record, or those that match.
ColumnCount countSamp(const stInputInfo* input, const TableFilter& filter) {
  const auto count = static_cast<int>(samp::commandCount(input));
  if (!filter.matchesOnly) return ColumnCount{count, count};
  int matching = 0;
  for (int slot = 0; slot < count; ++slot)
    matching += shows(filter, samp::commandName(input, static_cast<std::uint32_t>(slot))) ? 1 : 0;
  return ColumnCount{matching, matching};
}

// The commands of `group` that the filter shows.
int countShown(const CommandGroup& group, const TableFilter& filter) {
  if (!filter.matchesOnly) return static_cast<int>(group.rows.size());
  int matching = 0;
  for (const std::string& row : group.rows)
    matching += shows(filter, rowCommand(row)) ? 1 : 0;
  return matching;
}

// The lines a registry column shows: each group with a command shown, its header and those
// commands.
ColumnCount countGroups(const std::vector<CommandGroup>& groups, std::int32_t groupCount,
                        std::int32_t commandCount, const TableFilter& filter) {
  if (!filter.matchesOnly) return ColumnCount{groupCount + commandCount, commandCount};
  ColumnCount count{0, 0};
  for (const CommandGroup& group : groups) {
    const int shown = countShown(group, filter);
    if (shown == 0) continue;
    count.lines += 1 + shown;
    count.commands += shown;
  }
  return count;
}

// The last line of a cut column, at the left edge of its rows: not a row, so no click writes it.
void drawMoreLine(int rowLeft, int y, const ColumnRun& run) {
  if (!run.cut) return;
  moreLine.assign(" +").append(std::to_string(run.commandsLeft)).append(" more");
  hostHandles.font->Print(moreLine, settings.dimmedText, static_cast<float>(rowLeft),
                          static_cast<float>(y), false, false, kNoClipRect);
}

// The "SA-MP" column: the record's commands in slot order.
void drawSamp(RowQueries& host, const stInputInfo* input, const CommandLayout& layout,
              const TableFilter& filter, ColumnRun run) {
  const std::uint32_t count = samp::commandCount(input);
  const std::string* rows = sampRows(input, count);
  const RowColumn column = rowColumn(host, kRowLeft, layout.sampRowWidth);
  int y = layout.rowTop;
  drawCommandRows(host, column, rows, rows + count, y, filter, run);
  drawMoreLine(kRowLeft, y, run);
}

// Where a group header of `length` pixels starts, centred on its column.
float sfHeaderX(const CommandLayout& layout, float length) {
  return layout.sfWidth / 2.0F - length / 2.0F + layout.sampWidth + kRowLeftF;
}
float cleoHeaderX(const CommandLayout& layout, float length) {
  return layout.cleoWidth / 2.0F - length / 2.0F + layout.sampWidth + kRowLeftF + layout.sfWidth;
}

// A registry column: each shown group's header, then its shown command rows.
void drawGroups(RowQueries& host, const std::vector<CommandGroup>& groups,
                const CommandLayout& layout, float (*headerX)(const CommandLayout&, float),
                int rowLeft, int rowWidth, const TableFilter& filter, ColumnRun run) {
  stFontInfo* font = hostHandles.font;
  const RowColumn column = rowColumn(host, rowLeft, rowWidth);
  int y = layout.rowTop;
  for (const CommandGroup& group : groups) {
    if (filter.matchesOnly && countShown(group, filter) == 0) continue;
    if (!takeLine(run)) break;
    const std::string& shown =
        group.name.size() <= kShownNameLimit
            ? group.name
            : composeHostText(header, std::string_view(group.name).substr(0, kShownNameLimit));
    font->Print(shown, settings.accent,
                roundHalfUp(headerX(layout, font->DrawLength(shown, false))), static_cast<float>(y),
                true, false, kNoClipRect);
    y = addPixels(y, layout.headerAdvance);
    const std::string* rows = group.rows.data();
    drawCommandRows(host, column, rows, rows + group.rows.size(), y, filter, run);
  }
  drawMoreLine(rowLeft, y, run);
}

}  // namespace

// Flattened: the row primitive and the hit test, called for every row from other files, inline into
// this frame's loops (benchmark, 1,000 rows: 18.3 -> 16.6 us).
[[gnu::flatten]] void drawCommandPanel(std::string_view inputText) {
  // A host object the panel reads that is missing in this frame: no panel.
  SAMPFUNCS& sf = *hostHandles.sampfuncs;
  SFSAMP* samp = sf.getSAMP();
  SFRender* render = sf.getRender();
  if (hostHandles.font == nullptr || samp == nullptr || render == nullptr) return;
  const stChatInfo* chat = samp->getChat();
  const stInputInfo* input = samp->getInput();
  if (chat == nullptr || input == nullptr) return;
  const std::string_view typed = inputText.substr(1);
  if (typed.find(' ') != std::string_view::npos) return;

  static const std::string sampTitle("SA-MP");
  static const std::string sfTitle("SF Plugins");
  static const std::string cleoTitle("CLEO");
  const std::string& footer = credits().tagged;

  // What each column shows; a narrowed table is as tall as its tallest shown column, any other
  // as the catalogue measured it.
  const CommandCatalog& catalog = commandCatalog;
  const TableFilter filter = tableFilter(typed, settings.matchesOnly, settings.maxRows);
  const ColumnCount sampColumn = countSamp(input, filter);
  const ColumnCount sfColumn =
      countGroups(catalog.sfGroups, catalog.sfGroupCount, catalog.sfCommandCount, filter);
  const ColumnCount cleoColumn =
      countGroups(catalog.cleoGroups, catalog.cleoGroupCount, catalog.cleoCommandCount, filter);
  const int tallest = std::max({shownLines(filter, sampColumn), shownLines(filter, sfColumn),
                                shownLines(filter, cleoColumn)});
  const int rows = narrows(filter) ? tallest + kTitleAndFooterRows : catalog.tableRows;
  const CommandLayout layout =
      layOut(samp::chatAnchor(chat), rows, sampTitle, sfTitle, cleoTitle, footer);

  stFontInfo* font = hostHandles.font;
  render->DrawBorderedBox(kPanelLeft, layout.top, layout.boxWidth, layout.boxHeight,
                          settings.panelBackground, kPanelBorder, settings.panelBackground);
  render->DrawBox(kPanelLeft, layout.top, layout.sampBarWidth, layout.barHeight, settings.accent);
  font->PrintShadow(sampTitle, settings.titleText, layout.sampTitleX, layout.titleY, true, false,
                    kNoClipRect);
  render->DrawBox(layout.sfBarLeft, layout.top, layout.sfBarWidth, layout.barHeight,
                  settings.accent);
  font->Print(sfTitle, settings.titleText, layout.sfTitleX, layout.titleY, true, false,
              kNoClipRect);
  render->DrawBox(layout.cleoBarLeft, layout.top, layout.cleoBarWidth, layout.barHeight,
                  settings.accent);
  font->Print(cleoTitle, settings.titleText, layout.cleoTitleX, layout.titleY, true, false,
              kNoClipRect);
  render->DrawLine(layout.sfLeft, layout.separatorTop, layout.sfLeft, layout.separatorBottom,
                   kLineWidth, settings.shade);
  render->DrawLine(layout.cleoLeft, layout.separatorTop, layout.cleoLeft, layout.separatorBottom,
                   kLineWidth, settings.shade);

  RowQueries host = askRowQueries(font, render, layout.lineHeight);
  drawSamp(host, input, layout, filter, startColumn(filter, sampColumn));
  drawGroups(host, catalog.sfGroups, layout, sfHeaderX, layout.sfLeft, layout.sfRowWidth, filter,
             startColumn(filter, sfColumn));
  drawGroups(host, catalog.cleoGroups, layout, cleoHeaderX, layout.cleoLeft, layout.cleoRowWidth,
             filter, startColumn(filter, cleoColumn));

  font->Print(footer, settings.entryText, layout.footerX, layout.footerY, false, false,
              kNoClipRect);
}
