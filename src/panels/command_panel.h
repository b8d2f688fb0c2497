// The command panel: the three-column table of chat commands under the chat window, drawn by the
// frame hook while the input line's text begins with a slash.
#pragma once

#include <string_view>

#include "panels/credits.h"
#include "panels/kept_matches.h"
#include "panels/kept_rows.h"

// `keptRows`, `keptCredits` and `keptMatches` are the plugin state's kept texts and matches,
// checked and kept up to date here.
void drawCommandPanel(std::string_view inputText, KeptSampRows& keptRows, KeptCredits& keptCredits,
                      KeptMatches& keptMatches);
