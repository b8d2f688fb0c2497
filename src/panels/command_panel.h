// The command panel: the three-column table of chat commands under the chat window, drawn by the
// frame hook while the input line's text begins with a slash.
#pragma once

#include <string_view>

void drawCommandPanel(std::string_view inputText);
