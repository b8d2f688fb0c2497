// The command catalogue: every chat command registered with SAMPFUNCS, grouped by owner, with the
// column widths and the height of the command table. Filled once by the main loop (through
// prepareCatalog); read by the command panel once the plugin is ready.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A registry column shows at most this many bytes of a name: the host composes it in a buffer of
// 512 bytes, 511 and the terminator.
constexpr std::size_t kShownNameLimit = 511;

// One owner's block of a column.
struct CommandGroup {
  std::string name;  // plugin name, or script thread name + ".cs"
  // Each command's row, composed once here rather than in every frame: an indenting space, then
  // the whole name (the panel shows its first kShownNameLimit bytes). In the host list's order;
  // duplicates stay.
  std::vector<std::string> rows;
  // The header's width as the panel prints it (the name's first kShownNameLimit bytes), measured
  // as the group is added: the one font never changes after the start.
  float headerLength = 0.0F;
};

// The command of a row, whole: what a click writes after the slash and what the typed text
// matches.
inline std::string_view rowCommand(const std::string& row) {
  return std::string_view(row).substr(1);
}

// What a row shows: the indent and at most kShownNameLimit bytes of the command.
inline std::string_view rowShown(const std::string& row) {
  return std::string_view(row).substr(0, 1 + kShownNameLimit);
}

struct CommandCatalog {
  std::vector<CommandGroup> sfGroups;    // "SF Plugins", in order of first appearance
  std::vector<CommandGroup> cleoGroups;  // "CLEO", likewise
  float sampWidth;                       // column widths, pixels
  float sfWidth;
  float cleoWidth;
  float sampTitleLength;  // the titles as shown, measured once
  float sfTitleLength;
  float cleoTitleLength;
  std::int32_t sfGroupCount;
  std::int32_t sfCommandCount;
  std::int32_t cleoGroupCount;
  std::int32_t cleoCommandCount;
  std::int32_t tableRows;  // the longest column's rows + 2: title row and footer
  // Which build filled the groups: a count over this record's builds, never 0 once built, so
  // that what is kept from a catalogue knows when it is another one; a reset record starts at 0,
  // as do the kept matches beside it.
  std::uint32_t build;
};

// The plugin's catalogue: part of the plugin's state (core/plugin_state.h), reached here.
extern CommandCatalog& commandCatalog;

// Margin added to every listed text's width, pixels; titles carry none.
constexpr float kColumnMargin = 20.0F;
// The titles as measured: padded with spaces so that a column is never narrower than them.
constexpr char kSampTitleMeasure[] = "            SA-MP           ";
constexpr char kSfTitleMeasure[] = "         SF Plugins          ";
constexpr char kCleoTitleMeasure[] = "            CLEO            ";
// The titles as shown.
constexpr char kSampTitle[] = "SA-MP";
constexpr char kSfTitle[] = "SF Plugins";
constexpr char kCleoTitle[] = "CLEO";
// A CLEO group's title is its script thread's name with this suffix.
constexpr char kScriptSuffix[] = ".cs";

// The whole once-only preparation: titles, SA-MP command widths, buildCatalog, table height.
void prepareCatalog();
// Reads the host's chat-command registry once and sorts every command into its owner's group.
void buildCatalog();
