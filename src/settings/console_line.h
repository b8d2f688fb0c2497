// The console lines about quorvel.ini: each starts "Quorvel quorvel.ini: " (tagged) and shows
// the file's bytes cut and cleaned, so a line stays one line. The reader and the report of
// unused lines write them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The lines of this load, until the greeting has been written: part of the plugin's state
// (core/plugin_state.h), reached here.
using SettingsLines = std::vector<std::string>;
extern SettingsLines& pendingSettingsLines;

// A new line: the tagged start, up to "quorvel.ini: ".
std::string settingsLine();

// `line` gains `bytes` as the file holds them: at most 64, control bytes as '?', "..." after
// a cut.
void appendShown(std::string& line, std::string_view bytes);

// Keeps `line` for the SAMPFUNCS console, which writeSettingsLines (settings.h) writes.
void logSettingsLine(const std::string& line);
