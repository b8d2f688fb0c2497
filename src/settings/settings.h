// The player's settings from quorvel.ini beside the module, as one record. The main loop loads
// them once at the start; the frame hook and the panels read the fields. Each field's key,
// default and limit are a line of setting_keys.h; until loaded (and without a file) the record
// holds those defaults.
#pragma once

#include <string>

struct Settings {
  bool commandPanel;    // the command table while the line starts with '/'
  bool recallPanel;     // the recall history otherwise
  std::string website;  // the name at the end of the credits texts
};

extern Settings settings;

// Every field at the default its key's line gives.
Settings defaultSettings();

// Reads quorvel.ini from the folder of `module` (the handle the entry point got) into
// `settings`. A missing file or key leaves the default. A bad value, a line the plugin does not
// use and a file it cannot read leave the defaults and write one console line each.
void loadSettings(void* module);
