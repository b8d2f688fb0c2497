// The recall panel: the input line's history under "Recalls:", drawn by the frame hook while the
// input line's text does not begin with a slash.
#pragma once

#include <string_view>

void drawRecallPanel(std::string_view inputText);
