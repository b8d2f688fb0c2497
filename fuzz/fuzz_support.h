// What the fuzz targets share beyond the byte encoding: the plugin's globals back to their
// load-time state, and the check that stops a run on a broken invariant.
#pragma once

namespace fuzz {

// The plugin's globals as the loader leaves them: the state, the catalogue and the key table.
void resetPluginGlobals();

// Prints `what` and aborts when `holds` is false, so the fuzzer keeps the input.
void check(bool holds, const char* what);

}  // namespace fuzz
