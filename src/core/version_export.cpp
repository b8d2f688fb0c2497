// The module's version for whoever loaded it: quorvel-sim --version asks it of the module it
// loaded, natively and on Windows alike (an ELF module has no version resource). The game never
// calls it; it changes nothing.
#include "build_config.h"
#include "core/module_exports.h"

extern "C" PLUGIN_EXPORT const char* quorvelVersion() {
  return QUORVEL_VERSION;
}
