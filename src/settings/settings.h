// The player's settings from quorvel.ini beside the module: the two panel switches, the web site
// that ends the credits, the font, the panels' colours and how much of the command table shows.
// The main loop loads them once at the start, before it creates the font; the frame hook reads the
// switches, the panels the rest. Until loaded (and without a file) they are the defaults.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "build_config.h"
#include "host/sampfuncs.h"

struct Settings {
  bool commandPanel = true;               // the command table while the line starts with '/'
  bool recallPanel = true;                // the recall history otherwise
  std::string website = QUORVEL_WEBSITE;  // the name at the end of the credits texts
  std::string font = "Small Fonts";       // the face asked of the host's CreateNewFont
  int fontSize = 8;                       // and its size, as CreateNewFont takes it
  // The palette: every colour the panels draw in, ARGB with alpha in the top byte.
  D3DCOLOR accent = 0xFFA0661D;           // title bars, group headers, the credits' labels
  D3DCOLOR panelBackground = 0xFF141414;  // panel boxes, fill and border
  D3DCOLOR titleText = 0xE6FFFFFF;        // panel and column titles
  D3DCOLOR entryText = 0xB4FFFFFF;        // drawRow text; the credits' base colour and values
  D3DCOLOR dimmedText = 0xFF464646;       // entries that do not match; "+K more"
  D3DCOLOR hoverText = 0xE6F5F5F5;        // a dimmed entry under the cursor
  D3DCOLOR shade = 0xE61A1A1A;            // box under the cursor; separators
  bool matchesOnly = false;  // once something follows the slash, only the commands that match
  int maxRows = 0;           // lines of a command column before "+K more"; 0: no limit
};

extern Settings settings;

// The longest web-site name, and the longest value the file may hold (inline comment included).
inline constexpr std::size_t kWebsiteMax = 64;
inline constexpr std::size_t kValueMax = 255;
// A face name as Windows keeps it (LOGFONT's 32 bytes, the terminator included); the sizes and
// row limits a player may ask for.
inline constexpr std::size_t kFontNameMax = 31;
inline constexpr int kFontSizeMin = 4;
inline constexpr int kFontSizeMax = 72;
inline constexpr int kMaxRowsMin = 3;  // a first line, a second, and "+K more"
inline constexpr int kMaxRowsMax = 1000;
// The build's web site is the default, so it must pass as a setting.
static_assert(sizeof QUORVEL_WEBSITE > 1 && sizeof QUORVEL_WEBSITE - 1 <= kWebsiteMax,
              "QUORVEL_WEBSITE must hold 1 to 64 bytes");

// Reads quorvel.ini from the folder of `module` (the handle the entry point got) into
// `settings`. A missing file or key leaves the default; a bad value leaves the default and gives
// one console line naming the key and the value. The lines are returned, in the order of the
// fields above, for the caller to log after its greeting.
std::vector<std::string> loadSettings(void* module);
