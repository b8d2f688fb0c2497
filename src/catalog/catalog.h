// The command catalogue: every chat command registered with SAMPFUNCS, grouped by owner, with the
// column widths and the height of the command table. Filled once by the main loop (through
// prepareCatalog); read by the command panel once the plugin is ready.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One owner's block of a column.
struct CommandGroup {
  std::string name;                   // plugin name, or script thread name + ".cs"
  std::vector<std::string> commands;  // in the host list's order; duplicates stay
};

struct CommandCatalog {
  std::vector<CommandGroup> sfGroups;    // "SF Plugins", in order of first appearance
  std::vector<CommandGroup> cleoGroups;  // "CLEO", likewise
  float sampWidth;                       // column widths, pixels
  float sfWidth;
  float cleoWidth;
  std::int32_t sfGroupCount;
  std::int32_t sfCommandCount;
  std::int32_t cleoGroupCount;
  std::int32_t cleoCommandCount;
  std::int32_t tableRows;  // the longest column's rows + 2: title row and footer
};

extern CommandCatalog commandCatalog;

// Margin added to every listed text's width, pixels; titles carry none.
constexpr float kColumnMargin = 20.0F;
// The titles as measured: padded with spaces so that a column is never narrower than them.
constexpr char kSampTitleMeasure[] = "            SA-MP           ";
constexpr char kSfTitleMeasure[] = "         SF Plugins          ";
constexpr char kCleoTitleMeasure[] = "            CLEO            ";
// A CLEO group's title is its script thread's name with this suffix.
constexpr char kScriptSuffix[] = ".cs";

// The whole once-only preparation: titles, SA-MP command widths, buildCatalog, table height.
void prepareCatalog();
// Reads the host's chat-command registry once and sorts every command into its owner's group.
void buildCatalog();
