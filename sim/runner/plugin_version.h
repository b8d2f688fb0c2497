// The version a plugin module reports: quorvel-sim --version loads the module, asks its
// quorvelVersion export and unloads it.
#pragma once

#include <string>

namespace sim {

// The module's version text. Throws std::runtime_error when the module cannot be loaded or
// exports no version (a module built before 0.2.0).
std::string pluginVersion(const std::string& path);

}  // namespace sim
