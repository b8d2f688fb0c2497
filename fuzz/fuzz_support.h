// What the fuzz targets share beyond the byte encoding: the check that stops a run on a broken
// invariant. The plugin's state goes back to its load-time value by resetPluginState()
// (core/plugin_state.h).
#pragma once

namespace fuzz {

// Prints `what` and aborts when `holds` is false, so the fuzzer keeps the input.
void check(bool holds, const char* what);

}  // namespace fuzz
