// The one write into the SA-MP client: replacing the chat input line's text through the edit
// box's set-text function. Called by the row primitives on a right click.
#pragma once

#include <string_view>

// The input line then holds exactly `text` (up to a zero byte, which ends an edit box text).
void setInputText(std::string_view text);
