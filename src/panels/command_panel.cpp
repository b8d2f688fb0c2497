// The command panel: box, title row, separators, the three columns and the credits footer.
#include "panels/command_panel.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "host/plugin_handles.h"
#include "host/samp_memory.h"
#include "panels/credits.h"
#include "panels/host_text.h"
#include "panels/kept_matches.h"
#include "panels/kept_rows.h"
#include "panels/match.h"
#include "panels/palette.h"
#include "panels/pixels.h"
#include "panels/placement.h"
#include "panels/row.h"
#include "panels/screen_edge.h"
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

const std::string sampTitle(kSampTitle);
const std::string sfTitle(kSfTitle);
const std::string cleoTitle(kCleoTitle);

// Kept buffers, see host_text.h.
std::string header;
std::string longRow;  // a registry row cut to what it shows
std::string moreLine;

// One column of the table: its title bar and title, and its rows (and, past the first, the
// separator at their left edge).
struct ColumnPlace {
  int barLeft;
  int barWidth;
  float titleX;
  int rowLeft;
  int rowWidth;
};

// Everything the panel places in a frame, worked out before the first call draws.
struct CommandLayout {
  float lineHeight;  // the font's
  float sampWidth;   // the columns', from the catalogue
  float sfWidth;
  float cleoWidth;
  int top;  // the box's and the title bars'
  int boxWidth;
  int boxHeight;
  int barHeight;  // every title bar's
  float titleY;
  int rowTop;           // every column's first row
  int headerAdvance;    // how far a group's header moves its column down
  int separatorTop;     // both separators'
  int separatorBottom;  // the last row's top, and the inset below it
  ColumnPlace samp;
  ColumnPlace sf;
  ColumnPlace cleo;
  float footerX;
  float footerY;
};

enum class Column : std::uint8_t { Samp, Sf, Cleo };

// Where a text `length` wide starts, centred on `column`: its titles and its group headers.
float centredIn(const CommandLayout& layout, Column column, float length) {
  switch (column) {
    case Column::Samp:
      return centredX(layout.sampWidth / 2.0F, length, kRowLeftF);
    case Column::Sf:
      return centredX(layout.sfWidth / 2.0F, length, layout.sampWidth, kRowLeftF);
    case Column::Cleo:
      break;
  }
  return centredX(layout.cleoWidth / 2.0F, length, layout.sampWidth, kRowLeftF, layout.sfWidth);
}

// Worked out from the catalogue, the font and the chat anchor as they are in this frame; `rows`
// is the table's height in lines, the title row and the footer's included.
CommandLayout layOut(std::uint32_t chatAnchor, int rows, float footerLength) {
  stFontInfo* font = pluginHandles.font;
  const CommandCatalog& catalog = commandCatalog;
  CommandLayout layout{};
  const float height = font->DrawHeight();
  const float samp = catalog.sampWidth;
  const float sf = catalog.sfWidth;
  const float cleo = catalog.cleoWidth;
  layout.lineHeight = height;
  layout.sampWidth = samp;
  layout.sfWidth = sf;
  layout.cleoWidth = cleo;
  layout.top = panelTop(chatAnchor);
  const auto topF = static_cast<float>(layout.top);
  layout.boxWidth = toPixel(roundHalfUp(samp + sf + cleo + kBoxExtra));
  layout.boxHeight = toPixel(roundHalfUp(height * static_cast<float>(rows) + kBoxExtra));
  layout.barHeight = toPixel(roundHalfUp(height + kBarExtraF));
  layout.titleY = topF + kTitleDrop;
  layout.rowTop = toPixel(topF + height + kRowTopExtra);
  layout.headerAdvance = toPixel(roundHalfUp(height));
  layout.separatorTop = addPixels(layout.rowTop, kSeparatorInset);
  layout.separatorBottom = toPixel(height * static_cast<float>(rows - 1) +
                                   static_cast<float>(layout.rowTop) + kSeparatorInsetF);

  layout.samp = ColumnPlace{kPanelLeft, toPixel(roundHalfUp(samp + kBoxExtra)),
                            centredIn(layout, Column::Samp, catalog.sampTitleLength), kRowLeft,
                            toPixel(samp)};
  layout.sf = ColumnPlace{toPixel(roundHalfUp(samp + kRowLeftF)), toPixel(sf),
                          centredIn(layout, Column::Sf, catalog.sfTitleLength),
                          toPixel(samp + kRowLeftF), toPixel(sf)};
  layout.cleo = ColumnPlace{addPixels(toPixel(roundHalfUp(samp + kRowLeftF + sf)), -kCleoBarLead),
                            addPixels(toPixel(roundHalfUp(cleo)), kCleoBarLead),
                            centredIn(layout, Column::Cleo, catalog.cleoTitleLength),
                            toPixel(samp + kRowLeftF + sf), toPixel(cleo)};

  // Centred on the last column's middle, from the first column's edge.
  layout.footerX = centredX(samp + sf + cleo / 2.0F, footerLength, kRowLeftF);
  layout.footerY = static_cast<float>(layout.rowTop) +
                   roundHalfUp(height * static_cast<float>(rows - 2) + kFooterGap);
  return layout;
}

// One column's command rows from `first` to `last`, each an indenting space and a name, as far as
// the filter shows them, the column has lines left and the screen reaches; a click writes the
// whole name after a slash.
void drawCommandRows(RowQueries& queries, const RowColumn& column, const std::string* first,
                     const std::string* last, int& y, const TableFilter& filter, ColumnRun& run,
                     const ScreenEdge& edge) {
  for (const std::string* row = first; row != last; ++row) {
    if (belowScreen(edge, y)) break;  // and every row after it
    const std::string_view name = rowCommand(*row);
    const bool match = isMatch(filter, name);
    if (filter.matchesOnly && !match) continue;  // not shown: matched once for both
    if (!takeLine(run)) break;
    const std::string& shown =
        row->size() <= 1 + kShownNameLimit ? *row : composeHostText(longRow, rowShown(*row));
    const ClickText click("/", name);
    if (match) {
      drawRow(queries, column, y, 1, shown, click);
    } else {
      drawColoredRow(queries, column, y, 1, settings.dimmedText, shown, click);
    }
    --run.commandsLeft;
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

// A registry column as the filter shows it: every group whole, or what the kept matches count
// (each group with a command shown, its header and those commands).
struct RegistryColumn {
  const std::vector<CommandGroup>& groups;
  ColumnCount count;
  const std::vector<int>* shown;  // per group, its commands shown; null: all of them
};

RegistryColumn registryColumn(const std::vector<CommandGroup>& groups, std::int32_t groupCount,
                              std::int32_t commandCount, const TableFilter& filter,
                              const ColumnCount& matched, const std::vector<int>& shown) {
  if (!filter.matchesOnly)
    return RegistryColumn{groups, ColumnCount{groupCount + commandCount, commandCount}, nullptr};
  return RegistryColumn{groups, matched, &shown};
}

// The last line of a cut column, at the left edge of its rows: not a row, so no click writes it.
void drawMoreLine(int rowLeft, int y, const ColumnRun& run, const ScreenEdge& edge) {
  if (!run.cut || belowScreen(edge, y)) return;
  moreLine.assign(" +").append(std::to_string(run.commandsLeft)).append(" more");
  pluginHandles.font->Print(moreLine, settings.dimmedText, static_cast<float>(rowLeft),
                            static_cast<float>(y), false, false, kNoClipRect);
}

// The "SA-MP" column: the record's commands in slot order.
void drawSamp(RowQueries& queries, const std::string* rows, std::uint32_t count,
              const CommandLayout& layout, const TableFilter& filter, ColumnRun run,
              const ScreenEdge& edge) {
  const RowColumn column = rowColumn(queries, layout.samp.rowLeft, layout.samp.rowWidth);
  int y = layout.rowTop;
  drawCommandRows(queries, column, rows, rows + count, y, filter, run, edge);
  drawMoreLine(layout.samp.rowLeft, y, run, edge);
}

// A registry column: each shown group's header, then its shown command rows, down to the screen's
// edge.
void drawGroups(RowQueries& queries, const RegistryColumn& registry, const CommandLayout& layout,
                Column place, const TableFilter& filter, ColumnRun run, const ScreenEdge& edge) {
  stFontInfo* font = pluginHandles.font;
  const ColumnPlace& columnPlace = place == Column::Sf ? layout.sf : layout.cleo;
  const RowColumn column = rowColumn(queries, columnPlace.rowLeft, columnPlace.rowWidth);
  int y = layout.rowTop;
  for (std::size_t g = 0; g < registry.groups.size(); ++g) {
    const CommandGroup& group = registry.groups[g];
    if (registry.shown != nullptr && (*registry.shown)[g] == 0) continue;
    if (belowScreen(edge, y)) break;  // and every line after it
    // A header needs a command under it: a cut column ends before the header instead.
    if (run.cut && run.linesLeft < 2) break;
    if (!takeLine(run)) break;
    const std::string& shown =
        group.name.size() <= kShownNameLimit
            ? group.name
            : composeHostText(header, std::string_view(group.name).substr(0, kShownNameLimit));
    font->Print(shown, settings.accent, centredIn(layout, place, group.headerLength),
                static_cast<float>(y), true, false, kNoClipRect);
    y = addPixels(y, layout.headerAdvance);
    const std::string* rows = group.rows.data();
    drawCommandRows(queries, column, rows, rows + group.rows.size(), y, filter, run, edge);
  }
  drawMoreLine(columnPlace.rowLeft, y, run, edge);
}

// The box, each column's title bar and title, and the two separators; a box of alpha 0 is not
// drawn.
void drawFrame(SFRender* render, stFontInfo* font, const CommandLayout& layout) {
  if (visible(settings.panelBackground))
    render->DrawBorderedBox(kPanelLeft, layout.top, layout.boxWidth, layout.boxHeight,
                            settings.panelBackground, kPanelBorder, settings.panelBackground);
  const bool bars = visible(settings.accent);
  if (bars)
    render->DrawBox(layout.samp.barLeft, layout.top, layout.samp.barWidth, layout.barHeight,
                    settings.accent);
  font->PrintShadow(sampTitle, settings.titleText, layout.samp.titleX, layout.titleY, true, false,
                    kNoClipRect);
  if (bars)
    render->DrawBox(layout.sf.barLeft, layout.top, layout.sf.barWidth, layout.barHeight,
                    settings.accent);
  font->Print(sfTitle, settings.titleText, layout.sf.titleX, layout.titleY, true, false,
              kNoClipRect);
  if (bars)
    render->DrawBox(layout.cleo.barLeft, layout.top, layout.cleo.barWidth, layout.barHeight,
                    settings.accent);
  font->Print(cleoTitle, settings.titleText, layout.cleo.titleX, layout.titleY, true, false,
              kNoClipRect);
  for (const ColumnPlace* column : {&layout.sf, &layout.cleo})
    render->DrawLine(column->rowLeft, layout.separatorTop, column->rowLeft, layout.separatorBottom,
                     kLineWidth, settings.shade);
}

}  // namespace

// Layout, the frame, the columns' rows, the footer. Flattened, so that the row primitive and the
// hit test, in files of their own, inline into the row loop (docs/performance.md).
[[gnu::flatten]] void drawCommandPanel(std::string_view inputText, KeptSampRows& keptRows,
                                       KeptCredits& keptCredits, KeptMatches& keptMatches) {
  // A host object the panel reads that is missing in this frame: no panel.
  SAMPFUNCS& sf = *pluginHandles.sampfuncs;
  SFSAMP* samp = sf.getSAMP();
  SFRender* render = sf.getRender();
  stFontInfo* font = pluginHandles.font;
  if (font == nullptr || samp == nullptr || render == nullptr) return;
  const stChatInfo* chat = samp->getChat();
  const stInputInfo* input = samp->getInput();
  if (chat == nullptr || input == nullptr) return;
  const std::string_view typed = inputText.substr(1);
  if (typed.find(' ') != std::string_view::npos) return;

  // What each column shows; a narrowed table is as tall as its tallest shown column, any other
  // as the catalogue measured it.
  const CommandCatalog& catalog = commandCatalog;
  const TableFilter filter =
      tableFilter(typed, matchRule(settings), settings.matchesOnly, settings.maxRows);
  const ColumnCount sampColumn = countSamp(input, filter);
  static const KeptMatches none;
  const KeptMatches& matches = filter.matchesOnly ? registryMatches(keptMatches, filter) : none;
  const RegistryColumn sfColumn =
      registryColumn(catalog.sfGroups, catalog.sfGroupCount, catalog.sfCommandCount, filter,
                     matches.sf, matches.sfShown);
  const RegistryColumn cleoColumn =
      registryColumn(catalog.cleoGroups, catalog.cleoGroupCount, catalog.cleoCommandCount, filter,
                     matches.cleo, matches.cleoShown);
  const int tallest = std::max({shownLines(filter, sampColumn), shownLines(filter, sfColumn.count),
                                shownLines(filter, cleoColumn.count)});
  const int rows = narrows(filter) ? tallest + kTitleAndFooterRows : catalog.tableRows;
  const KeptCredits& footer = credits(keptCredits);
  const CommandLayout layout = layOut(samp::chatAnchor(chat), rows, footer.taggedLength);

  drawFrame(render, font, layout);
  RowQueries queries = askRowQueries(font, render, layout.lineHeight);
  const ScreenEdge edge = screenEdge(std::min(queries.rowHeight, layout.headerAdvance));
  const std::uint32_t sampCount = samp::commandCount(input);
  drawSamp(queries, sampRows(keptRows, input, sampCount), sampCount, layout, filter,
           startColumn(filter, sampColumn), edge);
  drawGroups(queries, sfColumn, layout, Column::Sf, filter, startColumn(filter, sfColumn.count),
             edge);
  drawGroups(queries, cleoColumn, layout, Column::Cleo, filter,
             startColumn(filter, cleoColumn.count), edge);

  if (!belowScreen(edge, layout.footerY))
    font->Print(footer.tagged, settings.entryText, layout.footerX, layout.footerY, false, false,
                kNoClipRect);
}
