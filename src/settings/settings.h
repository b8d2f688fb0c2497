// The player's settings from quorvel.ini beside the module, as one record. The main loop loads
// them once at the start, before it makes the font; the frame hook and the panels read the
// fields. Each field's key,
// default and limit are a line of setting_keys.h; until loaded (and without a file) the record
// holds those defaults.
#pragma once

#include <cstdint>
#include <string>

struct Settings {
  bool commandPanel;    // the command table while the line starts with '/'
  bool recallPanel;     // the recall history otherwise
  std::string website;  // the name at the end of the credits texts
  std::string font;     // the face asked of the host's CreateNewFont
  int fontSize;         // and its size, as CreateNewFont takes it
  // The palette: every colour the panels draw in, ARGB with alpha in the top byte.
  std::uint32_t accent;           // title bars, group headers, the credits' labels
  std::uint32_t panelBackground;  // panel boxes, fill and border
  std::uint32_t titleText;        // panel and column titles
  std::uint32_t entryText;        // drawRow text; the credits' base colour and values
  std::uint32_t dimmedText;       // entries that do not match; "+K more"
  std::uint32_t hoverText;        // a dimmed entry under the cursor
  std::uint32_t shade;            // box under the cursor; separators
  bool matchesOnly;               // once something follows the slash, only the commands that match
  int maxRows;                    // lines of a command column before "+K more"; 0: no limit
  bool matchCase;                 // capitals count when the typed text is matched
  bool matchAnywhere;             // the typed text may occur anywhere in an entry, not only first
};

// The plugin's settings: part of the plugin's state (core/plugin_state.h), reached here.
extern Settings& settings;

// Every field at the default its key's line gives.
Settings defaultSettings();

// Reads quorvel.ini from the folder of `module` (the handle the entry point got) into
// `settings`. A missing file or key leaves the default. A bad value, a line the plugin does not
// use and a file it cannot read leave the defaults and give one console line each, kept for
// writeSettingsLines.
void loadSettings(void* module);

// Writes the console lines that loading gave, in order, and forgets them. The main loop calls it
// after its greeting: the file is read before the font is made, and the greeting follows the font.
void writeSettingsLines();
