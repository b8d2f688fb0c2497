// The recall panel: the input line's history under "Recalls:", drawn by the frame hook while the
// input line's text does not begin with a slash.
#pragma once

#include <string_view>

#include "panels/credits.h"
#include "panels/kept_rows.h"

// `keptLines` and `keptCredits` are the plugin state's kept texts, checked and kept up to date
// here.
void drawRecallPanel(std::string_view inputText, KeptRecallLines& keptLines,
                     KeptCredits& keptCredits);
