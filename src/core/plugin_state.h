// Everything the plugin keeps between calls, in one record, and its one reset. Core reaches it as
// pluginState; a room below core reaches its own part by the name its header gives it (bound in
// plugin_state.cpp), and the panels get their kept texts passed in. Tests, fuzzers and the web
// page's restart (a module that no unloading can reset) call resetPluginState().
#pragma once

#include "catalog/catalog.h"
#include "core/lifecycle.h"
#include "host/plugin_handles.h"
#include "input/key_state.h"
#include "panels/credits.h"
#include "panels/kept_matches.h"
#include "panels/kept_rows.h"
#include "settings/console_line.h"
#include "settings/settings.h"

struct PluginState {
  // Set at load and start, never undone.
  PluginHandles handles;  // pluginHandles: the SAMPFUNCS object, the font, the module
  Lifecycle lifecycle;    // waiting, refused, started, ready: the main loop's

  // Read once at the start, never invalidated.
  Settings settings = defaultSettings();  // settings: quorvel.ini's values
  SettingsLines settingsLines;  // pendingSettingsLines: the file's console lines until the greeting
                                // writes them, then empty

  // Built once, two seconds after the start; read-only afterwards.
  CommandCatalog catalog;  // commandCatalog: the registry's commands by owner, and the widths

  // From window messages; settled each frame; cleared while a menu or dialog is open.
  KeyStateTable keys;  // keyStateTable

  // Kept composed texts, passed to the panels; each frame checks what it was composed from.
  KeptSampRows sampRows;        // invalidated by any byte of the record's name fields changing
  KeptRecallLines recallLines;  // by any byte of the record's recall line fields changing
  KeptCredits credits;          // by accent, entryText or website differing from its copy
  // Kept matches, passed to the command panel: invalidated by the typed text, the match rule or
  // the catalogue's build differing from its copy.
  KeptMatches matches;
};

extern PluginState pluginState;

// Every part as the module's load leaves it: one fresh record assigned, so that no part can be
// left out.
void resetPluginState();
