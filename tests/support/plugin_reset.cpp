// Plugin globals back to their load-time state.
#include "catalog/catalog.h"
#include "core/plugin_state.h"
#include "input/key_state.h"
#include "support/plugin_fixture.h"

namespace quorvel::test {

void resetPluginGlobals() {
  pluginState = PluginState{pluginState.sampfuncs, false, false, 0, false, nullptr};
  keyStateTable = KeyStateTable{};
  commandCatalog = CommandCatalog{};
}

}  // namespace quorvel::test
