// Plugin globals reset, and the invariant check.
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>

#include "catalog/catalog.h"
#include "core/lifecycle.h"
#include "host/host_handles.h"
#include "input/key_state.h"
#include "settings/settings.h"

namespace fuzz {

// Puts the plugin's globals back so that one fuzz input cannot affect the next in the same
// process, and stops the process at the first broken invariant.
void resetPluginGlobals() {
  lifecycle = Lifecycle{};
  // Only the font handle is cleared.
  hostHandles.font = nullptr;
  keyStateTable = KeyStateTable{};
  commandCatalog = CommandCatalog{};
  settings = defaultSettings();
}

void check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

}  // namespace fuzz
