// The benchmarks' scenes: the plugin started on the tap host, over catalogues of a given size,
// with the chat input line open. Called by the benchmarks before they time anything.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace bench {

// The plugin's globals as at load, then the main loop run through start-up and the catalogue's
// preparation, as in the game.
void startPlugin();

// A command panel of `rows` rows: SA-MP commands, and SF and CLEO groups (headers and commands).
// The input line holds "/he", the cursor rests on the first row, no button is pressed.
void arrangeCommandPanel(int rows);
// A recall panel of `rows` lines (the record holds at most 11), input "he", cursor on a row.
void arrangeRecallPanel(int rows);
// A registry of `commands` commands over `owners` owners, SF plugins and CLEO scripts in turn,
// their commands interleaved; the plugin is started on it.
void arrangeRegistry(int commands, int owners);

// One Present, through the hook the plugin registered.
void drawFrame();

// Input texts of every length from 1 to 128 bytes (the input line's limit), for a panel: slash
// first and no space for the command panel, no slash first for the recall panel.
std::vector<std::string> inputTexts(bool commandPanel);

}  // namespace bench
