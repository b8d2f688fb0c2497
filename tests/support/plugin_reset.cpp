// Plugin globals back to their load-time state.
#include "support/plugin_reset.h"

#include "catalog/catalog.h"
#include "core/lifecycle.h"
#include "host/host_handles.h"
#include "input/key_state.h"
#include "settings/settings.h"

namespace quorvel::test {

// Overwrites the globals in place, so references to them stay valid; in hostHandles only font and
// module are set to null, and nothing they pointed to is released.
void resetPluginGlobals() {
  lifecycle = Lifecycle{};
  hostHandles.font = nullptr;
  hostHandles.module = nullptr;
  keyStateTable = KeyStateTable{};
  commandCatalog = CommandCatalog{};
  settings = defaultSettings();
}

}  // namespace quorvel::test
