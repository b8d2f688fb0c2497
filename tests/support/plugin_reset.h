// The plugin's globals back to their state when the module has just been loaded. The white-box
// tests call it before every test; the web page's linked-in plugin module, which no unloading
// can reset, on every reload.
#pragma once

namespace quorvel::test {

void resetPluginGlobals();

}  // namespace quorvel::test
