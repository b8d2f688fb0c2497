// The per-frame entry, registered as the Present hook: picks the panel for the input line's text,
// then keeps the key table. Also reads the input line's text for it.
#pragma once

#include <string>

#include "host/sampfuncs.h"

bool onPresent(const void* sourceRect, const void* destRect, HostWindow windowOverride,
               const void* dirtyRegion);

// The chat input line's current text, copied into the plugin's own buffer; valid until the next
// call. Null when the host has no input record, no edit box in it, or no text from its get-text.
const std::string* getInputText();
