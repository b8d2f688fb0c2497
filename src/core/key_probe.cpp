// The simulator's view of the key table: a read-only export that quorvel-sim's "probe": ["keys"]
// calls to list the keys that read as down. The game never calls it; it changes nothing.
#include "core/module_exports.h"
#include "input/key_state.h"

extern "C" PLUGIN_EXPORT bool quorvelKeyDown(int vk) {
  return isKeyDown(vk);
}
