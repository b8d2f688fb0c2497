// The one write into the SA-MP client: replacing the chat input line's text through the edit
// box's set-text function. Called by the row primitives on a right click.
#pragma once

#include <string_view>

// The input line then holds exactly `head` followed by `tail` (up to a zero byte, which ends an
// edit box text). Two parts, so that a row hands over its click text without composing it first.
void setInputText(std::string_view head, std::string_view tail = {});
